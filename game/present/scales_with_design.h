#pragma once

#include <QtGlobal>

namespace tarvolix {

// A widget that draws something of its own at its design size (a frame)
// which must grow with the rest when its design is shown at another scale
// (DesignLayout): told the device pixels per design pixel each time, 1 for
// the design as built.
class ScalesWithDesign {
 public:
  virtual void ShowAtDeviceScale(qreal device_scale, qreal device_pixel_ratio) = 0;

 protected:
  ScalesWithDesign() = default;
  ~ScalesWithDesign() = default;
  ScalesWithDesign(const ScalesWithDesign&) = default;
  ScalesWithDesign& operator=(const ScalesWithDesign&) = default;
};

}  // namespace tarvolix
