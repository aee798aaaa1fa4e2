#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace quorvane {

enum class WorksheetName { kLinear, kQuadratic, kSystems };

// One root kind of a worksheet; its submenu digit is its place from 1.
struct RootKindDescriptor {
  std::string_view item;   // in the submenu: "Integral"
  std::string_view name;   // quorvane-class's --roots and the page's form: "integer"
  std::string_view roots;  // the banner's words, in capitals the printed titles': "Integer Roots"
};

// What the screens, the printed pages, class sets and the page's form know of one
// worksheet.
struct WorksheetDescriptor {
  WorksheetName worksheet;
  std::string_view name;       // quorvane-class's --worksheet and the page's form: "linear"
  std::string_view menu_item;  // in the main menu: "Linear Equations"
  std::string_view title;      // printed before the kind's roots: "LINEAR EQUATIONS"
  std::span<const RootKindDescriptor> kinds;
  int levels;
  int problems_per_page;
  int answers_per_page;  // on the answer key's pages
};

inline constexpr std::array<RootKindDescriptor, 4> kLinearKinds = {{
    {"Whole", "whole", "Whole Roots"},
    {"Integral", "integer", "Integer Roots"},
    {"Fraction", "fractional", "Fractional Roots"},
    {"Decimal", "decimal", "Decimal Roots"},
}};
inline constexpr std::array<RootKindDescriptor, 4> kQuadraticKinds = {{
    {"Whole", "whole", "Whole roots"},
    {"Integral", "integer", "Integer roots"},
    {"Fraction", "fractional", "Fractional roots"},
    {"Complex", "complex", "Complex roots"},
}};
inline constexpr std::array<RootKindDescriptor, 3> kSystemsKinds = {{
    {"Integral", "integer", "Integer Roots"},
    {"Fractional", "fractional", "Fractional Roots"},
    {"Decimal", "decimal", "Decimal Roots"},
}};

inline constexpr WorksheetDescriptor kLinearWorksheet = {
    WorksheetName::kLinear, "linear", "Linear Equations", "LINEAR EQUATIONS", kLinearKinds, 5, 16, 32};
inline constexpr WorksheetDescriptor kQuadraticWorksheet = {
    WorksheetName::kQuadratic, "quadratic", "Quadratic Equations", "QUADRATIC EQUATIONS", kQuadraticKinds, 5, 12, 24};
inline constexpr WorksheetDescriptor kSystemsWorksheet = {
    WorksheetName::kSystems, "systems", "Linear Systems", "SYSTEMS OF EQUATIONS", kSystemsKinds, 3, 12, 24};

// In the main menu's order, items 1 to 3.
inline constexpr std::array<WorksheetDescriptor, 3> kWorksheets = {kLinearWorksheet, kQuadraticWorksheet,
                                                                   kSystemsWorksheet};

// A worksheet holds an even number of problems, at most 100.
inline constexpr int kFewestProblems = 2, kMostProblems = 100;

const WorksheetDescriptor& DescriptorOf(WorksheetName worksheet);

// Texts of root kind `kind` (its submenu digit) of `worksheet`.
// On the screen above the level: "      2. Integer Roots".
std::string KindBanner(const WorksheetDescriptor& worksheet, int kind);
// The worksheet's printed title: "LINEAR EQUATIONS - INTEGER ROOTS".
std::string SheetTitle(const WorksheetDescriptor& worksheet, int kind);
// The answer key's printed title: "ANSWER KEY - INTEGER ROOTS".
std::string KeyTitle(const WorksheetDescriptor& worksheet, int kind);

// Beside the count prompt: "16 per page".
std::string PerPageText(const WorksheetDescriptor& worksheet);
// The kinds' names for a usage message: "integer, fractional or decimal".
std::string KindNamesText(const WorksheetDescriptor& worksheet);

}  // namespace quorvane
