#pragma once

#include <string>
#include <string_view>

namespace quorvane {

// Outside text (a command's error output) fit to quote in a message: its last line that
// holds anything, control characters left out, at most about 200 characters.
std::string QuotedForMessage(std::string_view text);

// A path or command, as given, fit to quote in a message: as it is, or, where it holds
// control characters, in the shell's $'...' form as ls shows such names, so that the
// message neither garbles the terminal nor hides what was given. At most about 200
// characters.
std::string QuotedSetting(std::string_view setting);
// The same for a path of our own making, whole however long.
std::string QuotedPath(std::string_view path);

}  // namespace quorvane
