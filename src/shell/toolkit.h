#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/console.h"
#include "shell/context.h"

namespace quorvane {

// Code page 437 characters the screens draw with.
inline constexpr char kLowerHalfBlock = '\xDC';
inline constexpr char kUpperHalfBlock = '\xDF';
inline constexpr char kDoubleVerticalBar = '\xBA';

void ColorsWhiteOnBlack(Console& console);
void ColorsWhiteOnBlue(Console& console);
void ColorsYellowOnBlue(Console& console);
void ColorsYellowOnRed(Console& console);
void ColorsBlackOnGrey(Console& console);

// The column at which `text` is centred on an 80-column row.
int CentredColumn(std::string_view text);

// A run of horizontal lines at the cursor, for columns first..last.
void DrawHorizontalLine(Console& console, std::int16_t first, std::int16_t last);
// A single-line box in the current colours; the inside is left as it is.
void DrawBox(Console& console, std::int16_t top, std::int16_t bottom, std::int16_t left,
             std::int16_t right);

// The submenu items of a worksheet kind (1 linear, 2 quadratic, 3 systems); the last
// goes back to the main menu.
std::span<const std::string_view> RootKindItems(std::int16_t worksheet_kind);

// The root-kind submenu of the current worksheet at the top left; returns once a key is
// waiting, without taking it.
void ShowRootKindMenu(Context& context, const std::string& caption);

// The grey panel (rows 6 to 12, columns 10 to 49) with its shadow.
void ClearWindow(Console& console);
void AskPrinterReady(Console& console);
// The red panel over rows 17 to 22 with a blinking " WORKING... ".
void ShowWorking(Console& console);

}  // namespace quorvane
