#pragma once

#include <stdexcept>
#include <string>

namespace tarvolix {

// Why a video could not be made.
enum class VideoFailure {
  kCannotWrite,  // the file cannot be made or written
  kDiskFull,     // no room left on its disk
  kEncoding,     // the libraries refused (an encoder missing, a setting refused)
};

// A video that could not be made: why, and a sentence that says so.
class VideoError : public std::runtime_error {
 public:
  VideoError(VideoFailure failure, const std::string& what) : std::runtime_error(what), failure_(failure) {}
  VideoFailure Failure() const { return failure_; }

 private:
  VideoFailure failure_;
};

}  // namespace tarvolix
