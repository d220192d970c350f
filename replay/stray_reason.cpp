/*
 * Builds the explanation for a replay that ended differently from its recording, choosing the text
 * by whether the versions match.
 */
#include "replay/stray_reason.h"

namespace tarvolix {

std::string StrayReason(std::string_view recorded_by, std::string_view this_version) {
  const std::string version(this_version);
  // With equal versions the rules are the same, so only a change to the file can explain the
  // difference.
  if (recorded_by == this_version) {
    return "it was recorded by this same version of Tarvolix (" + version +
           "), so the file was changed after it was recorded";
  }
  return "it was recorded by Tarvolix " + std::string(recorded_by) + ", under other rules of the game than this " +
         "version's (" + version + ")";
}

}  // namespace tarvolix
