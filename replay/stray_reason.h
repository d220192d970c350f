#pragma once

#include <string>
#include <string_view>

namespace tarvolix {

// Why a replay played to another end than it recorded, to follow "did not
// come to the end it recorded: ": recorded by another version of Tarvolix,
// whose rules of the game differ, or by this very version, so the file was
// changed after it was written.
std::string StrayReason(std::string_view recorded_by, std::string_view this_version);

}  // namespace tarvolix
