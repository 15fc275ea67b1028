#pragma once
// A console script written together with the answer each of its queries must get, and the
// parts of a transcript the checks look at.

#include <string>
#include <string_view>
#include <vector>

namespace gn::faults {

class ConsoleScript {
 public:
  /// A command whose answer, if any, is not checked (or that gives none).
  ConsoleScript& command(std::string line);
  /// A query and the answer it must get ("" for an empty answer).
  ConsoleScript& query(std::string line, std::string answer);

  [[nodiscard]] std::string text() const;

  struct Query {
    std::string line;
    std::string answer;
  };
  [[nodiscard]] const std::vector<Query>& queries() const { return queries_; }

 private:
  std::vector<std::string> lines_;
  std::vector<Query> queries_;
};

/// The debug-trace lines of a transcript, without their "trace: " prefix.
std::vector<std::string> traceLines(const std::vector<std::string>& transcript);
/// The answers of a transcript, without their "= " prefix.
std::vector<std::string> answers(const std::vector<std::string>& transcript);
/// The "!" lines of a transcript.
std::vector<std::string> failures(const std::vector<std::string>& transcript);

/// Where `wanted` stops being a subsequence of `lines`: the index of the first wanted line
/// not found after the ones before it, or wanted.size() when all are there in order.
std::size_t firstMissingInOrder(const std::vector<std::string>& lines,
                                const std::vector<std::string>& wanted);

}  // namespace gn::faults
