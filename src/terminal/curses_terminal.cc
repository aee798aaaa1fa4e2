#include "terminal/curses_terminal.h"

#include <curses.h>
#include <signal.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "platform/cp437.h"

namespace quorvane {
namespace {

constexpr int kMinimumRows = 24;  // row 25 is never written
constexpr char kTooSmallMessage[] =
    "Please make this window at least 80 columns wide and 24 rows high.";
constexpr int kEscapeDelayMilliseconds = 50;
constexpr int kLongestEscapeSequence = 32;

// What a signal handler writes to give the terminal back; prepared beforehand because
// curses cannot be called from a handler.
termios saved_modes;
char restore_bytes[256];
std::size_t restore_length = 0;

const char* Capability(const char* name) {
  char* value = tigetstr(name);
  return value == nullptr || value == reinterpret_cast<char*>(-1) ? "" : value;
}

void PrepareRestoreBytes() {
  std::string bytes = Capability("sgr0");
  bytes += Capability("cnorm");
  bytes += Capability("rmkx");
  if (const char* move = tiparm(Capability("cup"), LINES - 1, 0)) bytes += move;
  bytes += "\r\n";
  sigset_t all, previous;
  sigfillset(&all);
  sigprocmask(SIG_BLOCK, &all, &previous);
  restore_length = std::min(bytes.size(), sizeof restore_bytes);
  std::memcpy(restore_bytes, bytes.data(), restore_length);
  sigprocmask(SIG_SETMASK, &previous, nullptr);
}

void RestoreTerminalAndDie(int signal_number) {
  [[maybe_unused]] ssize_t written = write(STDOUT_FILENO, restore_bytes, restore_length);
  tcsetattr(STDIN_FILENO, TCSANOW, &saved_modes);
  signal(signal_number, SIG_DFL);
  raise(signal_number);
}

constexpr int kFatalSignals[] = {SIGINT, SIGTERM, SIGHUP};

void SetFatalSignalHandlers(void (*handler)(int)) {
  for (int signal_number : kFatalSignals) signal(signal_number, handler);
}

// The terminal's own normal screen stays in use: curses has already switched to the
// alternate screen, so switch straight back and keep it from switching again.
void StayOnNormalScreen() {
  refresh();
  char* leave = tigetstr("rmcup");
  if (leave != nullptr && leave != reinterpret_cast<char*>(-1)) {
    [[maybe_unused]] ssize_t written = write(STDOUT_FILENO, leave, std::strlen(leave));
    leave[0] = '\0';
  }
  char* enter = tigetstr("smcup");
  if (enter != nullptr && enter != reinterpret_cast<char*>(-1)) enter[0] = '\0';
  clearok(curscr, TRUE);
}

// Console colour numbers follow the PC order (blue before red); terminals the ANSI one.
constexpr short kAnsiOfConsoleColor[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN, COLOR_CYAN,
                                          COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

struct CursesLook {
  attr_t attributes = A_NORMAL;
  int pair = 0;
};

CursesLook LookOf(int foreground, int background) {
  CursesLook look;
  if (foreground & kBlinkColorOffset) look.attributes |= A_BLINK;
  if (!has_colors()) {
    if (background != 0) look.attributes |= A_REVERSE;
    return look;
  }
  int curses_foreground = kAnsiOfConsoleColor[foreground & 7];
  if (foreground & 8) {
    if (COLORS >= 16) {
      curses_foreground += 8;
    } else {
      look.attributes |= A_BOLD;
    }
  }
  look.pair = std::max(0, alloc_pair(curses_foreground, kAnsiOfConsoleColor[background & 7]));
  return look;
}

}  // namespace

CursesTerminal::CursesTerminal() {
  if (!isatty(STDIN_FILENO)) throw std::runtime_error("standard input is not a terminal");
  tcgetattr(STDIN_FILENO, &saved_modes);
  SetFatalSignalHandlers(RestoreTerminalAndDie);
  if (std::getenv("ESCDELAY") == nullptr) set_escdelay(kEscapeDelayMilliseconds);
  if (newterm(nullptr, stdout, stdin) == nullptr) {
    SetFatalSignalHandlers(SIG_DFL);
    throw std::runtime_error("this terminal type is unknown; check TERM");
  }
  active_ = true;
  StayOnNormalScreen();
  cbreak();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  typeahead(-1);
  if (has_colors()) start_color();
  PrepareRestoreBytes();
}

CursesTerminal::~CursesTerminal() { Restore(); }

void CursesTerminal::Restore() {
  if (!active_) return;
  active_ = false;
  attrset(A_NORMAL);
  curs_set(1);
  endwin();
  SetFatalSignalHandlers(SIG_DFL);
}

bool CursesTerminal::WindowLargeEnough() const {
  return COLS >= kScreenColumns && LINES >= kMinimumRows;
}

void CursesTerminal::Show(const Console& console) {
  console_ = &console;
  if (!WindowLargeEnough()) {
    if (!too_small_message_shown_) DrawTooSmallMessage();
    return;
  }
  too_small_message_shown_ = false;
  if (!shown_valid_ || border_shown_ != console.border_color()) {
    DrawBorder(console.border_color());
  }
  const int rows = std::min(LINES, kScreenRows);
  for (int row = 1; row <= rows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      const Cell& cell = console.CellAt(row, column);
      Cell& shown = shown_[(row - 1) * kScreenColumns + (column - 1)];
      if (shown_valid_ && shown == cell) continue;
      DrawCell(row, column, cell);
      shown = cell;
    }
  }
  shown_valid_ = true;
  if (console.cursor_shown() && console.cursor_row() <= rows) {
    curs_set(1);
    move(console.cursor_row() - 1, console.cursor_column() - 1);
  } else {
    curs_set(0);
  }
  refresh();
}

void CursesTerminal::DrawCell(int row, int column, const Cell& cell) {
  const wchar_t text[2] = {static_cast<wchar_t>(Cp437ToUnicode(cell.character)), L'\0'};
  CursesLook look = LookOf(cell.foreground, cell.background);
  cchar_t drawn;
  setcchar(&drawn, text, look.attributes, 0, &look.pair);
  mvadd_wch(row - 1, column - 1, &drawn);
}

void CursesTerminal::DrawBorder(int border) {
  const wchar_t blank[2] = {L' ', L'\0'};
  CursesLook look = LookOf(7, border);
  cchar_t drawn;
  setcchar(&drawn, blank, look.attributes, 0, &look.pair);
  for (int row = 0; row < LINES; ++row) {
    for (int column = row < kScreenRows ? kScreenColumns : 0; column < COLS; ++column) {
      mvadd_wch(row, column, &drawn);
    }
  }
  border_shown_ = border;
}

void CursesTerminal::DrawTooSmallMessage() {
  attrset(A_NORMAL);
  erase();
  mvaddstr(0, 0, kTooSmallMessage);
  curs_set(0);
  refresh();
  too_small_message_shown_ = true;
  shown_valid_ = false;
}

void CursesTerminal::OnResize() {
  shown_valid_ = false;
  too_small_message_shown_ = false;
  clearok(curscr, TRUE);
  PrepareRestoreBytes();
  if (console_ != nullptr) Show(*console_);
}

void CursesTerminal::Bell() { beep(); }

int CursesTerminal::ReadKey() {
  WaitForKey();
  const int key = keys_.front();
  keys_.pop_front();
  return key;
}

bool CursesTerminal::KeyWaiting() {
  if (keys_.empty()) QueueNextKey(std::chrono::steady_clock::now());
  return !keys_.empty();
}

void CursesTerminal::WaitForKey() {
  while (keys_.empty()) QueueNextKey(std::nullopt);
}

void CursesTerminal::Pause(int seconds) {
  if (seconds <= 0) {
    WaitForKey();
    return;
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (keys_.empty() && std::chrono::steady_clock::now() < deadline) QueueNextKey(deadline);
}

bool CursesTerminal::QueueNextKey(Deadline deadline) {
  int timeout_ms = -1;
  if (deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        *deadline - std::chrono::steady_clock::now());
    timeout_ms = std::max<int>(0, left.count());
  }
  timeout(timeout_ms);
  wint_t character = 0;
  const int result = get_wch(&character);
  if (result == ERR) return false;
  if (result == KEY_CODE_YES) {
    switch (character) {
      case KEY_RESIZE:
        OnResize();
        return false;
      case KEY_ENTER:
        keys_.push_back(kEnterKey);
        return true;
      case KEY_BACKSPACE:
        keys_.push_back(kBackspaceKey);
        return true;
      default:
        keys_.push_back(kNoCharacter);
        return true;
    }
  }
  keys_.push_back(KeyOfCharacter(static_cast<wchar_t>(character)));
  return true;
}

int CursesTerminal::KeyOfCharacter(wchar_t character) {
  switch (character) {
    case L'\r':
    case L'\n':
      return kEnterKey;
    case 127:
      return kBackspaceKey;
    case kEscKey:
      return KeyOfEscape();
    default:
      if (character < 0x20) return character;
      return UnicodeToCp437(static_cast<char32_t>(character)).value_or(kNoCharacter);
  }
}

// An escape that curses could not match to a key of the terminal description: the bytes
// behind it are part of one unknown key, never keys of their own.
int CursesTerminal::KeyOfEscape() {
  timeout(0);
  wint_t next = 0;
  int result = get_wch(&next);
  if (result == ERR) return kEscKey;
  if (result == KEY_CODE_YES) {
    if (next == KEY_RESIZE) OnResize();
    return next == KEY_RESIZE ? kEscKey : kNoCharacter;
  }
  if (next == kEscKey) {
    unget_wch(next);
    return kEscKey;
  }
  if (next == L'[') {
    for (int i = 0; i < kLongestEscapeSequence; ++i) {
      if (get_wch(&next) != OK || (next >= 0x40 && next <= 0x7E)) break;
    }
  } else if (next == L'O') {
    get_wch(&next);
  }
  return kNoCharacter;
}

}  // namespace quorvane
