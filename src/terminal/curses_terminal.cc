#include "terminal/curses_terminal.h"

#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>

#include <charconv>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <cstring>
#include <stdexcept>
#include <string_view>

#include "platform/cp437.h"
#include "terminal/stop_actions.h"

namespace quorvane {
namespace {

constexpr int kMinimumRows = 24;  // row 25 is never written
constexpr char kTooSmallMessage[] =
    "Please make this window at least 80 columns wide and 24 rows high.";
// Esc alone is known once this much time has passed without a byte behind it; the rest
// of a sequence arrives within it too.
constexpr int kEscapeDelayMilliseconds = 20;
// Curses' own default: a longer ESCDELAY is taken for a mistake.
constexpr int kLongestEscapeDelayMilliseconds = 1000;
// A terminal sends a paste at once; a paste still open after this long without a byte
// lost its end marker, and the keys that follow are typed.
constexpr int kLongestPasteGapMilliseconds = 1000;
// The terminal description's bracketed paste on and off (xterm's ESC [ ? 2004 h and l).
constexpr char kBracketedPasteOn[] = "BE";
constexpr char kBracketedPasteOff[] = "BD";

// What a signal handler writes to give the terminal back; prepared beforehand because
// curses cannot be called from a handler.
termios saved_modes;
char restore_bytes[256];
std::size_t restore_length = 0;

const char* Capability(const char* name) {
  char* value = tigetstr(name);
  return value == nullptr || value == reinterpret_cast<char*>(-1) ? "" : value;
}

std::string* output_gathered = nullptr;

int GatherOutput(int byte) {
  output_gathered->push_back(static_cast<char>(byte));
  return byte;
}

// What tputs writes for a capability: its padding (vt100's "$<2>") is time, not bytes.
void AppendPadded(std::string& bytes, const char* capability) {
  output_gathered = &bytes;
  tputs(capability, 1, GatherOutput);
  output_gathered = nullptr;
}

void PrepareRestoreBytes() {
  std::string bytes;
  for (const char* name : {"sgr0", "rmacs", "cnorm", "rmkx", kBracketedPasteOff}) AppendPadded(bytes, Capability(name));
  if (const char* move = tiparm(Capability("cup"), LINES - 1, 0)) AppendPadded(bytes, move);
  bytes += "\r\n";
  sigset_t all, previous;
  sigfillset(&all);
  sigprocmask(SIG_BLOCK, &all, &previous);
  restore_length = std::min(bytes.size(), sizeof restore_bytes);
  std::memcpy(restore_bytes, bytes.data(), restore_length);
  sigprocmask(SIG_SETMASK, &previous, nullptr);
}

// Every signal whose default action ends the process, but SIGPIPE, which the printer
// turns into a failed write.
constexpr int kFaultSignals[] = {SIGILL, SIGBUS, SIGFPE, SIGSEGV};
constexpr int kEndingSignals[] = {SIGHUP,  SIGINT,  SIGQUIT,   SIGILL,  SIGTRAP, SIGABRT, SIGBUS,
                                  SIGFPE,  SIGUSR1, SIGSEGV,   SIGUSR2, SIGALRM, SIGTERM, SIGSTKFLT,
                                  SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,  SIGSYS};

// The actions in place before ours (a sanitizer's, or the default), by signal number.
struct sigaction previous_actions[NSIG];

template <typename Visit>
void ForEachEndingSignal(Visit visit) {
  for (int signal_number : kEndingSignals) visit(signal_number);
  for (int signal_number = SIGRTMIN; signal_number <= SIGRTMAX; ++signal_number) visit(signal_number);
}

bool IsFault(int signal_number) {
  for (int fault : kFaultSignals) {
    if (signal_number == fault) return true;
  }
  return false;
}

// Keys typed while the program could not read them are not the shell's.
void DiscardUnreadKeys() { tcflush(STDIN_FILENO, TCIFLUSH); }

void RestoreTerminalAndDie(int signal_number, siginfo_t* info, void*) {
  RunStopActionsBeforeRestoring();
  [[maybe_unused]] ssize_t written = write(STDOUT_FILENO, restore_bytes, restore_length);
  tcsetattr(STDIN_FILENO, TCSANOW, &saved_modes);
  RunStopActionsAfterRestoring();
  DiscardUnreadKeys();
  // A fault the processor raised comes back to its instruction, under the action before
  // ours (a sanitizer's report). Any other, a fault sent by kill too, is raised again and
  // ends the program by its default action.
  const bool raised_by_processor = IsFault(signal_number) && info->si_code > 0;
  struct sigaction next = previous_actions[signal_number];
  if (IsFault(signal_number) && !raised_by_processor) {
    next = {};
    next.sa_handler = SIG_DFL;
  }
  sigaction(signal_number, &next, nullptr);
  if (!raised_by_processor) raise(signal_number);
}

void CatchEndingSignals() {
  ForEachEndingSignal([](int signal_number) {
    struct sigaction action {};
    action.sa_sigaction = RestoreTerminalAndDie;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    sigaction(signal_number, &action, &previous_actions[signal_number]);
  });
}

void ReleaseEndingSignals() {
  ForEachEndingSignal([](int signal_number) { sigaction(signal_number, &previous_actions[signal_number], nullptr); });
}

// The user's ESCDELAY where it is a sane number of milliseconds, else ours.
int EscapeDelayMilliseconds() {
  const char* setting = std::getenv("ESCDELAY");
  if (setting == nullptr) return kEscapeDelayMilliseconds;
  const char* end = setting + std::strlen(setting);
  int milliseconds = 0;
  const auto [stop, error] = std::from_chars(setting, end, milliseconds);
  const bool sane = error == std::errc() && stop == end && milliseconds >= 0 &&
                    milliseconds <= kLongestEscapeDelayMilliseconds;
  return sane ? milliseconds : kEscapeDelayMilliseconds;
}

// Whether standard input has hung up or failed, so that no key can come any more.
bool InputGone() {
  pollfd input{STDIN_FILENO, POLLIN, 0};
  return poll(&input, 1, 0) == 1 && (input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

// The terminal's own normal screen stays in use: curses has already switched to the
// alternate screen, so switch straight back and keep it from switching again. In the
// same write pastes are bracketed, so that pasted text is told from typing and dropped.
void StayOnNormalScreen() {
  refresh();
  std::string bytes;
  char* leave = tigetstr("rmcup");
  if (leave != nullptr && leave != reinterpret_cast<char*>(-1)) {
    bytes = leave;
    leave[0] = '\0';
  }
  AppendPadded(bytes, Capability(kBracketedPasteOn));
  if (!bytes.empty()) {
    [[maybe_unused]] ssize_t written = write(STDOUT_FILENO, bytes.data(), bytes.size());
  }
  char* enter = tigetstr("smcup");
  if (enter != nullptr && enter != reinterpret_cast<char*>(-1)) enter[0] = '\0';
  clearok(curscr, TRUE);
}

// Curses numbers its colours in the ANSI order.
static_assert(COLOR_RED == 1 && COLOR_BLUE == 4 && COLOR_YELLOW == 3 && COLOR_CYAN == 6);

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

// Where the locale's character set is not UTF-8, lines and blocks come from the
// terminal's own line-drawing set; double lines are drawn single.
const cchar_t* LineDrawingOf(std::uint8_t character) {
  switch (character) {
    case 0xB3: case 0xBA:
      return WACS_VLINE;
    case 0xC4: case 0xCD:
      return WACS_HLINE;
    case 0xDA: case 0xD5: case 0xD6: case 0xC9:
      return WACS_ULCORNER;
    case 0xBF: case 0xB8: case 0xB7: case 0xBB:
      return WACS_URCORNER;
    case 0xC0: case 0xD4: case 0xD3: case 0xC8:
      return WACS_LLCORNER;
    case 0xD9: case 0xBE: case 0xBD: case 0xBC:
      return WACS_LRCORNER;
    case 0xC3: case 0xC6: case 0xC7: case 0xCC:
      return WACS_LTEE;
    case 0xB4: case 0xB5: case 0xB6: case 0xB9:
      return WACS_RTEE;
    case 0xC2: case 0xD1: case 0xD2: case 0xCB:
      return WACS_TTEE;
    case 0xC1: case 0xCF: case 0xD0: case 0xCA:
      return WACS_BTEE;
    case 0xC5: case 0xD7: case 0xD8: case 0xCE:
      return WACS_PLUS;
    case 0xB0: case 0xB1: case 0xB2:
      return WACS_CKBOARD;
    case 0xDB: case 0xDD: case 0xDE:
      return WACS_BLOCK;
    case 0xDC:
      return WACS_S9;
    case 0xDF:
      return WACS_S1;
    default:
      return nullptr;
  }
}

bool LocaleIsUtf8() { return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0; }

bool LocaleShows(char32_t character) {
  char bytes[MB_LEN_MAX];
  std::mbstate_t state{};
  return std::wcrtomb(bytes, static_cast<wchar_t>(character), &state) != static_cast<std::size_t>(-1);
}

// The superscript two is the one character besides lines and blocks that the screens
// draw, in every quadratic equation.
constexpr char32_t kSuperscriptTwo = U'\u00B2';

}  // namespace

std::optional<std::string> CursesTerminal::Refusal() {
  if (!isatty(STDIN_FILENO)) return "standard input is not a terminal; run it in one";
  if (!isatty(STDOUT_FILENO)) return "standard output is not a terminal; run it in one";
  if (!LocaleShows(kSuperscriptTwo)) {
    return "the locale's character set cannot show the superscript two that equations need; start it in a UTF-8 "
           "locale, for example with LANG=C.UTF-8 and LC_ALL unset";
  }
  const char* term = std::getenv("TERM");
  const std::string name = term == nullptr || *term == '\0' ? "(unset)" : term;
  int error = 0;
  if (setupterm(nullptr, STDOUT_FILENO, &error) != OK) {
    return "the terminal type TERM=" + name + " is unknown; set TERM to the terminal's type, for example TERM=xterm";
  }
  const bool addressable = *Capability("cup") != '\0' && *Capability("clear") != '\0';
  del_curterm(cur_term);
  if (!addressable) {
    return "the terminal type TERM=" + name + " cannot place the cursor; set TERM to a full-screen terminal's type, "
           "for example TERM=xterm";
  }
  return std::nullopt;
}

CursesTerminal::CursesTerminal() : line_drawing_(!LocaleIsUtf8()) {
  if (!isatty(STDIN_FILENO)) throw std::runtime_error("standard input is not a terminal");
  tcgetattr(STDIN_FILENO, &saved_modes);
  CatchEndingSignals();
  if (newterm(nullptr, stdout, stdin) == nullptr) {
    ReleaseEndingSignals();
    throw std::runtime_error("this terminal type is unknown; check TERM");
  }
  set_escdelay(EscapeDelayMilliseconds());
  active_ = true;
  StayOnNormalScreen();
  cbreak();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  typeahead(-1);
  if (has_colors()) start_color();
  // Until its first endwin() curses flushes its output after every cursor movement, so
  // one refresh would take a write() a line; once resumed it writes a refresh at once.
  endwin();
  refresh();
  PrepareRestoreBytes();
}

CursesTerminal::~CursesTerminal() { Restore(); }

void CursesTerminal::Restore() {
  if (!active_) return;
  active_ = false;
  attrset(A_NORMAL);
  SetCursorShown(true);
  // putp writes through standard output's buffer, not curses'.
  putp(Capability(kBracketedPasteOff));
  std::fflush(stdout);
  endwin();
  DiscardUnreadKeys();
  ReleaseEndingSignals();
}

// Through curses' own output buffer, so that the change goes out with the next refresh
// in the same write().
void CursesTerminal::SetCursorShown(bool shown) {
  if (shown == cursor_shown_) return;
  putp(Capability(shown ? "cnorm" : "civis"));
  cursor_shown_ = shown;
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
    SetCursorShown(true);
    move(console.cursor_row() - 1, console.cursor_column() - 1);
  } else {
    SetCursorShown(false);
  }
  refresh();
}

void CursesTerminal::DrawCell(int row, int column, const Cell& cell) {
  CursesLook look = LookOf(cell.foreground, cell.background);
  cchar_t drawn;
  const cchar_t* line = line_drawing_ ? LineDrawingOf(cell.character) : nullptr;
  if (line != nullptr) {
    wchar_t text[CCHARW_MAX];
    attr_t attributes = 0;
    short pair = 0;
    getcchar(line, text, &attributes, &pair, nullptr);
    setcchar(&drawn, text, attributes | look.attributes, 0, &look.pair);
  } else {
    char32_t character = Cp437ToUnicode(cell.character);
    // Never dropped without a trace where the locale lacks it.
    if (line_drawing_ && !LocaleShows(character)) character = U'?';
    const wchar_t text[2] = {static_cast<wchar_t>(character), L'\0'};
    setcchar(&drawn, text, look.attributes, 0, &look.pair);
  }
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
  SetCursorShown(false);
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
  if (decoder_.InPaste()) {
    timeout_ms = kLongestPasteGapMilliseconds;
  } else if (decoder_.AfterEsc()) {
    timeout_ms = 0;  // curses has waited the escape delay already
  } else if (decoder_.Pending()) {
    timeout_ms = kEscapeDelayMilliseconds;
  } else if (deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        *deadline - std::chrono::steady_clock::now());
    timeout_ms = std::max<int>(0, left.count());
  }
  timeout(timeout_ms);
  // Bytes, not get_wch's characters: the decoder drops a byte that makes no character
  // where get_wch would hold it and the bytes behind it.
  const int input = getch();
  const std::size_t queued = keys_.size();
  if (input == ERR) {
    if (InputGone()) throw std::runtime_error("the terminal has gone away: no key can be read any more");
    if (decoder_.InPaste()) {
      decoder_.EndPaste();
    } else {
      decoder_.TimeOut(keys_);
    }
  } else if (input == KEY_RESIZE) {
    OnResize();
  } else if (input == KEY_MOUSE) {
    // Curses has read only the report's opening, as the terminal describes it: the
    // decoder reads the rest, as it does on a terminal whose description lacks it.
    for (const char byte : std::string_view(Capability("kmous"))) {
      decoder_.Feed(static_cast<unsigned char>(byte), keys_);
    }
  } else if (input >= KEY_MIN) {
    if (!decoder_.TakeKeyCode(keys_)) {
      keys_.push_back(input == KEY_ENTER ? kEnterKey : input == KEY_BACKSPACE ? kBackspaceKey : kNoCharacter);
    }
  } else {
    decoder_.Feed(static_cast<unsigned char>(input), keys_);
  }
  // Keys typed under the message would act on screens nobody sees.
  if (!WindowLargeEnough()) {
    for (; keys_.size() > queued; keys_.pop_back()) Bell();
  }
  return keys_.size() > queued;
}

}  // namespace quorvane
