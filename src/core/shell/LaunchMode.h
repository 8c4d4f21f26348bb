#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tarnel::LaunchMode {

// The switch that makes the process the quoting server for AI assistants.
inline constexpr std::string_view quotingServerFlag = "--mcp";

// Whether the command line (program path first) asks for the quoting server: the exact switch,
// case and all, anywhere after the program path.
bool selectsQuotingServer(std::span<const std::string> arguments);

// The internal switch of the short-lived start that prints OpenGL's renderer text for the start
// that chooses how to draw, so that OpenGL's libraries never load into that one.
inline constexpr std::string_view openGLRendererFlag = "--opengl-renderer";

// Whether the command line is that start's: the switch alone, right after the program path.
bool asksOpenGLRenderer(std::span<const std::string> arguments);

// The switch that, with the quoting server, serves the demo catalog.
inline constexpr std::string_view demoFlag = "--demo";

// The switches that print an answer and end the process before anything else starts: no display,
// no running copy and no application module are needed.
inline constexpr std::string_view versionFlag = "--version";
inline constexpr std::string_view helpFlag = "--help";
inline constexpr std::string_view shortHelpFlag = "-h";
// `unknownOption`: an option that is neither Tarnel's nor one of Qt's own application options;
// `misplacedOption`: `--demo` without `--mcp`. For each the usage goes to standard error and the
// process ends with status 2.
enum class Answer { none, version, help, unknownOption, misplacedOption };

// The answer the command line asks for: of the arguments after the program path, the first that is
// the version or help switch, an unknown option (an argument starting with "-") or a misplaced one,
// else none. Links are not options.
Answer immediateAnswer(std::span<const std::string> arguments);

// The status of a start refused for its command line.
inline constexpr int usageStatus = 2;

// What a command line with an unknown or misplaced option is told on standard error: the option
// and why, then the usage; empty when it has none.
std::string usageError(std::span<const std::string> arguments);

// What `--help` prints: the forms of the command line and its options.
std::string helpText();

// What a start whose Qt platform (the last `-platform` or `--platform` value, else QT_QPA_PLATFORM;
// null when unset) is not the desktop's own says on standard error before Qt starts, and ends with
// status 1: Qt's other platforms draw on the console's frame buffer or serve the screen to the
// network (vnc, on every interface, with no password). X11, Wayland and the offscreen platform the
// tests use are the desktop's own, with options after ":" and fallbacks after ";". A "-platform=…"
// that Qt ignores is still refused, as it names what was meant; none when the platform is fine.
std::optional<std::string> platformRefusal(std::span<const std::string> arguments, const char* platformVariable);

// What a start says on standard error when Qt could not open the window system (before exiting
// with status 1), for its command line and its environment's QT_QPA_PLATFORM and DISPLAY (null when
// unset): no display, a display that cannot be reached, or a platform that cannot start.
std::string noWindowSystemSentence(std::span<const std::string> arguments, const char* platformVariable,
                                   const char* displayVariable);

// The window geometry asked of Qt for the first window: the value of the last -qwindowgeometry or
// -geometry (Qt reads no "-name=value").
std::optional<std::string> windowGeometry(std::span<const std::string> arguments);

// Whether a geometry as Qt reads it ("[=][W{x|X}H][{+|-}X{+|-}Y]") fits a desktop of `width` ×
// `height`: no larger than it, its corner on it. One Qt cannot read (and ignores) fits.
bool windowGeometryFits(std::string_view geometry, int width, int height);

// What a start with a geometry that does not fit says on standard error before it ends with the
// usage status.
std::string geometryRefusal(std::string_view geometry, int width, int height);

}  // namespace tarnel::LaunchMode
