#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "output/worksheet_descriptor.h"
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

// The submenu items of a worksheet's root kinds, each padded to one blank past the
// longest; the last goes back to the main menu.
std::vector<std::string> RootKindItems(const WorksheetDescriptor& worksheet);

// The root-kind submenu `items` at the top left, beside `caption`; returns once a key is
// waiting, without taking it.
void ShowRootKindMenu(Context& context, const std::vector<std::string>& items, const std::string& caption);
// The submenu's first column, and one of its rows: an item between double bars.
int RootKindMenuColumn(std::string_view caption);
std::string RootKindMenuRow(std::string_view item);

// The grey panel (rows 6 to 12, columns 10 to 49) with its shadow.
void ClearWindow(Console& console);
void AskPrinterReady(Console& console);
// The red panel over rows 17 to 22 with a blinking " WORKING... ".
void ShowWorking(Console& console);

}  // namespace quorvane
