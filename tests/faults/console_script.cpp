/*
 * Builds a console script along with the answers it expects, and picks trace, answer and failure
 * lines out of a transcript. Queries enter the script and the expectation list in the same order,
 * so answers() can be compared with queries() index by index.
 */
#include "console_script.h"

#include <algorithm>

namespace gn::faults {
namespace {

std::vector<std::string> withPrefix(const std::vector<std::string>& transcript, std::string_view prefix) {
  std::vector<std::string> found;
  for (const std::string& line : transcript) {
    if (line.starts_with(prefix)) found.push_back(line.substr(prefix.size()));
  }
  return found;
}

}  // namespace

ConsoleScript& ConsoleScript::command(std::string line) {
  lines_.push_back(std::move(line));
  return *this;
}

ConsoleScript& ConsoleScript::query(std::string line, std::string answer) {
  // Copied here because the next statement moves the line away.
  lines_.push_back(line);
  queries_.push_back({std::move(line), std::move(answer)});
  return *this;
}

std::string ConsoleScript::text() const {
  std::string script;
  for (const std::string& line : lines_) script += line + "\n";
  return script;
}

std::vector<std::string> traceLines(const std::vector<std::string>& transcript) {
  return withPrefix(transcript, "trace: ");
}

std::vector<std::string> answers(const std::vector<std::string>& transcript) {
  // An empty answer is printed as "=" alone.
  std::vector<std::string> found;
  for (const std::string& line : transcript) {
    // A lone "=" lacks the space the next test needs, so a line adds at most one answer.
    if (line == "=") found.emplace_back();
    if (line.starts_with("= ")) found.push_back(line.substr(2));
  }
  return found;
}

std::vector<std::string> failures(const std::vector<std::string>& transcript) {
  std::vector<std::string> found;
  std::copy_if(transcript.begin(), transcript.end(), std::back_inserter(found),
               [](const std::string& line) { return line.starts_with("!"); });
  return found;
}

std::size_t firstMissingInOrder(const std::vector<std::string>& lines,
                                const std::vector<std::string>& wanted) {
  auto from = lines.begin();
  for (std::size_t i = 0; i < wanted.size(); ++i) {
    from = std::find(from, lines.end(), wanted[i]);
    if (from == lines.end()) return i;
    // Stepping past the match makes a repeated wanted line need a second occurrence: for lines a,
    // b, a and wanted a, a, b the result is 2.
    ++from;
  }
  return wanted.size();
}

}  // namespace gn::faults
