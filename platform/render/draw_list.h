#pragma once
// One display frame's drawing, kept as a list before it reaches the pixels, so that
// whatever lies under the last opaque fill of the whole target is never painted. A full
// screen page (an exercise, a note sheet, a More page) hides the section and everything on
// it; painting them first would cost several full-screen fills a frame for nothing.
//
// Texts are kept in one buffer that is reused from frame to frame, so recording allocates
// nothing once the lists have grown to a frame's size.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "display/canvas.h"
#include "display/geometry.h"
#include "render/pixel_buffer.h"

namespace gn::render {

struct DrawCommand {
  enum class Op : std::uint8_t { FillRect, FillRoundedRect, Line, FillEllipse, StrokeEllipse, Text };
  Op op = Op::FillRect;
  Rect box{};          ///< the shape's rectangle (FillRect, FillRoundedRect, the ellipses)
  Point from{}, to{};  ///< Line's ends; Text's anchor is `from`
  float amount = 0;    ///< FillRoundedRect's radius, Line's and StrokeEllipse's width
  Color color{};       ///< the shape's colour (Text: in `style`)
  TextStyle style{};   ///< Text
  std::uint32_t textAt = 0, textLength = 0;  ///< Text: its bytes in the list's text buffer
  /// The pixels it can touch at the list's paint scale, once worked out (w < 0: not yet). Kept
  /// with the command, and handed on to the same command of the next frame, so that a repaint
  /// of part of the picture passes over what lies outside it without laying out its text.
  PixelRect reach{0, 0, -1, -1};
  [[nodiscard]] bool reachKnown() const { return reach.w >= 0; }
};

class DrawList {
 public:
  void clear();
  /// Keeps the first `count` commands only.
  void truncate(std::size_t count) {
    commands_.resize(std::min(count, commands_.size()));
    visibleFor_.reset();
  }
  void add(const DrawCommand& command) {
    commands_.push_back(command);
    visibleFor_.reset();
  }
  /// Notes the pixels command `i` can touch (see DrawCommand::reach).
  void setReach(std::size_t i, PixelRect reach) { commands_[i].reach = reach; }
  /// True when `command` replaces every pixel of `target` (an opaque rectangle over it all).
  [[nodiscard]] static bool covers(const DrawCommand& command, Size target);
  void addText(std::string_view utf8, Point at, const TextStyle& style);
  /// Adds commands [`begin`, `end`) of `other`, their text and what is known of their reach
  /// with them.
  void append(const DrawList& other, std::size_t begin, std::size_t end);

  [[nodiscard]] const std::vector<DrawCommand>& commands() const { return commands_; }
  [[nodiscard]] std::string_view textOf(const DrawCommand& command) const {
    return std::string_view(text_).substr(command.textAt, command.textLength);
  }
  /// Where painting must start for the result to be the same as painting everything: the
  /// last opaque rectangle fill that covers the whole `target`, or 0 when there is none.
  /// `covered` tells which of the two it is (when covered, the background is hidden too).
  /// Kept until the list changes: a frame asks it of both lists, and again for each part
  /// repainted.
  [[nodiscard]] std::size_t firstVisible(Size target, bool& covered) const;

  /// True when command `i` of this list draws exactly what command `j` of `other` draws (what
  /// is known of their reach aside).
  [[nodiscard]] bool sameCommand(std::size_t i, const DrawList& other, std::size_t j) const;
  void swap(DrawList& other) noexcept {
    commands_.swap(other.commands_);
    text_.swap(other.text_);
    visibleFor_.swap(other.visibleFor_);
  }

 private:
  struct FirstVisible {
    Size target;
    std::size_t first;
    bool covered;
  };
  std::vector<DrawCommand> commands_;
  std::string text_;
  mutable std::optional<FirstVisible> visibleFor_;  ///< what `firstVisible` answered last
};

}  // namespace gn::render
