#pragma once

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

// The switches that print an answer and end the process before anything else starts: no display,
// no running copy and no application module are needed.
inline constexpr std::string_view versionFlag = "--version";
inline constexpr std::string_view helpFlag = "--help";
enum class Answer { none, version, help };

// The answer the command line asks for: the first of the two switches anywhere after the program
// path, else none.
Answer immediateAnswer(std::span<const std::string> arguments);

// What `--help` prints: the forms of the command line and its options.
std::string helpText();

}  // namespace tarnel::LaunchMode
