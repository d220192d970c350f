#pragma once

#include <cstdint>

#include <QImage>

#include "game/present/field_layout.h"
#include "game/present/pixel_blocks.h"
#include "game/present/sharp_scaling.h"

class QPainter;
class QRect;
class QRegion;

namespace tarvolix {

// Shows the canvas in the window's paint event, at the layout's scale, and
// keeps the window black around it. The canvas itself is only read.
//
// At scale 1, or at a ratio that is not a whole number, the toolkit draws the
// picture. At a whole-number scale above 1 every canvas pixel is written as
// its block of device pixels here, in one pass, and a field that fills the
// screen is drawn sharp (see SharpScaler): straight into the image the raster
// paint engine paints on (the window's backing store), or, on any other
// engine, into a prepared image of device pixels that is drawn 1:1.
class CanvasPresenter {
 public:
  // Paints the window's bars around the field (none when it covers the window).
  static void PaintBars(QPainter& painter, const QRect& window, const FieldLayout& layout);

  // Paints the 632 x 446 canvas pixels into the field, within the region
  // (the paint event's, in logical coordinates) and nowhere else.
  void PaintCanvas(QPainter& painter, const QRegion& region, const FieldLayout& layout,
                   const std::uint32_t* canvas_pixels);

 private:
  // Writes the part of the field's device pixels given, from its top left.
  void WriteField(const std::uint32_t* canvas_pixels, const FieldLayout& layout, TargetRows field, BlockArea area);
  // Writes straight into the paint device; false when it is not an image of
  // 32-bit pixels under a plain scaling, and nothing was written.
  bool WriteIntoDevice(QPainter& painter, const QRegion& region, const FieldLayout& layout,
                       const std::uint32_t* canvas_pixels);
  void DrawPrepared(QPainter& painter, const FieldLayout& layout, const std::uint32_t* canvas_pixels);

  // The enlarged picture for paint engines that are not the raster one; made
  // again only when the scale changes.
  QImage prepared_;
  // The sharp field's tables, made again only when its size changes.
  SharpScaler sharp_;
};

}  // namespace tarvolix
