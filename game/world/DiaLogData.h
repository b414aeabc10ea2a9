#pragma once
// One dialog line (built at run time): the text, the speaker's portrait and an optional voice
// clip. Pictures and sounds are held as resource paths; an empty path means none. Events know
// their own closing line by comparing `desc`.

#include <string>

namespace game {

struct DiaLogData {
  std::string desc;        // the text
  std::string sprite;      // resource path of the speaker's portrait, or empty
  std::string audiopClip;  // resource path of the voice clip, or empty

  bool operator==(const DiaLogData&) const = default;
};

}  // namespace game
