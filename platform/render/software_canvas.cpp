#include "render/software_canvas.h"

#include <algorithm>
#include <cmath>

#include "display/stage_shape.h"

namespace gn::render {
namespace {

long areaOf(PixelRect r) { return static_cast<long>(r.w) * r.h; }

/// Few rectangles from many, in place: those that overlap or nearly touch are united (each
/// one repainted costs a pass over the frame's commands); past a handful, the two whose union
/// adds the least area to repaint, until a handful are left. Past very many, all of them.
void mergeNearby(std::vector<PixelRect>& rects) {
  constexpr int kNear = 16;
  constexpr std::size_t kMostMerged = 128, kMostKept = 6;
  if (rects.size() > kMostMerged) {
    PixelRect united;
    for (const PixelRect& r : rects) united = united.united(r);
    rects.assign(1, united);
    return;
  }
  for (;;) {
    // Each rectangle takes in every later one near it, and looks again once it has grown.
    for (std::size_t i = 0; i < rects.size(); ++i) {
      for (std::size_t j = i + 1; j < rects.size();) {
        if (rects[i].grown(kNear).intersected(rects[j]).empty()) {
          ++j;
          continue;
        }
        rects[i] = rects[i].united(rects[j]);
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
        j = i + 1;
      }
    }
    if (rects.size() <= kMostKept) return;
    std::size_t bestI = 0, bestJ = 1;
    long bestGrowth = -1;
    for (std::size_t i = 0; i < rects.size(); ++i) {
      for (std::size_t j = i + 1; j < rects.size(); ++j) {
        const long growth = areaOf(rects[i].united(rects[j])) - areaOf(rects[i]) - areaOf(rects[j]);
        if (bestGrowth < 0 || growth < bestGrowth) {
          bestGrowth = growth;
          bestI = i;
          bestJ = j;
        }
      }
    }
    rects[bestI] = rects[bestI].united(rects[bestJ]);
    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bestJ));
  }
}

}  // namespace

SoftwareCanvas::SoftwareCanvas(PixelBuffer& target, TextPainter& text, float scale)
    : target_(target), text_(text), scale_(scale), painter_(target) {}

void SoftwareCanvas::beginFrame() {
  list_.clear();
  kept_.clear();
  runs_.clear();
  members_.clear();
  nextBefore_ = nextRunBefore_ = 0;
  foundRun_ = nullptr;
  lastCover_ = kNoCover;
  recording_ = true;
}

bool SoftwareCanvas::redrawKept(const void* object, long stamp, long revision) {
  if (!recording_ || before_ == nullptr || keptBefore_.empty()) return false;
  // The objects come in the order they were drawn last frame: the one after the last found
  // is looked at first.
  const std::size_t count = keptBefore_.size();
  const Kept* found = nullptr;
  for (std::size_t k = 0; k < count; ++k) {
    const Kept& was = keptBefore_[(nextBefore_ + k) % count];
    if (was.object == object) {
      found = &was;
      nextBefore_ = (nextBefore_ + k + 1) % count;
      break;
    }
  }
  if (found == nullptr || found->stamp != stamp || found->revision != revision ||
      found->shape != stageShapeRevision() || found->origin != origin())
    return false;
  const std::size_t mark = list_.commands().size();
  appendBefore(found->begin, found->end);
  noteKept(object, stamp, revision, mark);
  return true;
}

void SoftwareCanvas::appendBefore(std::size_t begin, std::size_t end) {
  const std::size_t mark = list_.commands().size();
  list_.append(*before_, begin, end);
  const Size stage = stageSize();
  for (std::size_t i = mark; i < list_.commands().size(); ++i) {
    if (DrawList::covers(list_.commands()[i], stage)) lastCover_ = i;
  }
}

const Canvas::RunMember* SoftwareCanvas::keptRun(const void* owner, std::size_t first, std::size_t& count) {
  count = 0;
  foundRun_ = nullptr;
  if (!recording_ || before_ == nullptr || runsBefore_.empty()) return nullptr;
  // Runs come in the order they were drawn last frame, as the own pictures do.
  const std::size_t runs = runsBefore_.size();
  for (std::size_t k = 0; k < runs; ++k) {
    const Run& was = runsBefore_[(nextRunBefore_ + k) % runs];
    if (was.owner != owner || was.first != first) continue;
    nextRunBefore_ = (nextRunBefore_ + k + 1) % runs;
    if (was.shape != stageShapeRevision() || was.origin != origin()) return nullptr;
    foundRun_ = &was;
    count = was.count;
    return membersBefore_.data() + was.membersAt;
  }
  return nullptr;
}

void SoftwareCanvas::redrawKeptRun() {
  if (foundRun_ == nullptr) return;
  const Run& was = *foundRun_;
  foundRun_ = nullptr;
  const std::size_t mark = list_.commands().size();
  appendBefore(was.begin, was.end);
  noteKeptRun(was.owner, was.first, membersBefore_.data() + was.membersAt, was.count, mark);
}

void SoftwareCanvas::noteKeptRun(const void* owner, std::size_t first, const RunMember* members,
                                 std::size_t count, std::size_t mark) {
  if (!recording_) return;
  runs_.push_back(
      {owner, first, stageShapeRevision(), origin(), mark, list_.commands().size(), members_.size(), count});
  members_.insert(members_.end(), members, members + count);
}

void SoftwareCanvas::noteKept(const void* object, long stamp, long revision, std::size_t mark) {
  if (!recording_) return;
  kept_.push_back({object, stamp, revision, stageShapeRevision(), origin(), mark, list_.commands().size()});
}

void SoftwareCanvas::rewindTo(std::size_t mark) {
  while (!kept_.empty() && kept_.back().end > mark) kept_.pop_back();
  while (!runs_.empty() && runs_.back().end > mark) {
    members_.resize(runs_.back().membersAt);
    runs_.pop_back();
  }
  foundRun_ = nullptr;
  list_.truncate(mark);
  if (lastCover_ == kNoCover || lastCover_ < mark) return;
  bool covered = false;
  const std::size_t first = list_.firstVisible(stageSize(), covered);
  lastCover_ = covered ? first : kNoCover;
}

void SoftwareCanvas::paintRecorded(Color background) {
  bool covered = false;
  const auto& commands = list_.commands();
  std::size_t first = list_.firstVisible(stageSize(), covered);
  const PixelRect clip = painter_.clip();
  // Repainting a part of the picture: what lies wholly outside it is passed over, and so is
  // what lies under the last opaque rectangle that covers all of it (a page, a board).
  const bool part = clip != target_.bounds();
  if (part) {
    for (std::size_t i = commands.size(); i-- > first;) {
      if (coversWholePixels(commands[i], clip)) {
        first = i;
        covered = true;
        break;
      }
    }
  }
  if (!covered) target_.fill(clip, {background.r, background.g, background.b, 255});
  for (std::size_t i = first; i < commands.size(); ++i) {
    if (part && reachOf(i).intersected(clip).empty()) continue;
    replay(commands[i]);
  }
}

void SoftwareCanvas::prepareRecordedText() {
  bool covered = false;
  const auto& commands = list_.commands();
  for (std::size_t i = list_.firstVisible(stageSize(), covered); i < commands.size(); ++i) {
    const DrawCommand& c = commands[i];
    if (c.op == DrawCommand::Op::Text) text_.prepare(list_.textOf(c), c.from, c.style, scale_);
  }
}

bool SoftwareCanvas::coversWholePixels(const DrawCommand& c, PixelRect area) const {
  // Every row of `area` is then one of the box's straight rows, and every pixel of it one the
  // painter sets to the colour outright, whatever was there.
  if (c.op != DrawCommand::Op::FillRect || c.color.a != 255) return false;
  const Rect p = toPixels(c.box);
  return p.x <= static_cast<float>(area.x) && p.y <= static_cast<float>(area.y) &&
         p.x + p.w >= static_cast<float>(area.right()) && p.y + p.h >= static_cast<float>(area.bottom());
}

PixelRect SoftwareCanvas::reachOf(std::size_t i) {
  if (!list_.commands()[i].reachKnown()) list_.setReach(i, pixelsOf(list_, i));
  return list_.commands()[i].reach;
}

PixelRect SoftwareCanvas::pixelsOf(const DrawList& list, std::size_t i) {
  const DrawCommand& c = list.commands()[i];
  if (c.reachKnown()) return c.reach;
  Rect area = c.box;
  switch (c.op) {
    case DrawCommand::Op::FillRect:
    case DrawCommand::Op::FillRoundedRect:
    case DrawCommand::Op::FillEllipse:
      break;
    case DrawCommand::Op::StrokeEllipse:
      area = {c.box.x - c.amount / 2, c.box.y - c.amount / 2, c.box.w + c.amount, c.box.h + c.amount};
      break;
    case DrawCommand::Op::Line: {
      // Square ends: the corners stand up to half the width times the square root of two
      // beyond each end.
      const float reach = c.amount * 0.75f;
      const float left = std::min(c.from.x, c.to.x), top = std::min(c.from.y, c.to.y);
      area = {left - reach, top - reach, std::abs(c.to.x - c.from.x) + 2 * reach,
              std::abs(c.to.y - c.from.y) + 2 * reach};
      break;
    }
    case DrawCommand::Op::Text: {
      const PixelRect glyphs = text_.extent(list.textOf(c), c.from, c.style, scale_);
      return glyphs.empty() ? PixelRect{} : glyphs.grown(1);
    }
  }
  const PixelRect touched = pixelsTouched(toPixels(area));
  return touched.empty() ? PixelRect{} : touched.grown(1);
}

std::optional<PixelRect> SoftwareCanvas::movedEdge(const DrawCommand& was, const DrawCommand& now) const {
  // A bar that grows or shrinks (a countdown) moves one edge of one fill a frame.
  const bool fill = now.op == DrawCommand::Op::FillRect || now.op == DrawCommand::Op::FillRoundedRect;
  if (!fill || was.op != now.op || was.color != now.color || was.amount != now.amount ||
      was.box.x != now.box.x || was.box.y != now.box.y || was.box.empty() || now.box.empty())
    return std::nullopt;
  const bool right = was.box.w != now.box.w, bottom = was.box.h != now.box.h;
  if (right == bottom) return std::nullopt;
  const Rect a = toPixels(was.box), b = toPixels(now.box);
  // The corners' radius as the painter takes it: the same in both, or the shapes differ all over.
  const auto corner = [&](Rect r) {
    return now.op == DrawCommand::Op::FillRect
               ? 0.0f
               : std::clamp(now.amount * scale_, 0.0f, std::min(r.w, r.h) / 2);
  };
  const float radius = corner(a);
  if (radius != corner(b)) return std::nullopt;
  // Row by row (or column by column), both paint the same stretch up to a corner's radius
  // before the nearer of the two edges: only beyond that can their pixels differ.
  PixelRect strip = pixelsTouched(a).united(pixelsTouched(b)).grown(1);
  if (right) {
    const float nearer = std::min(a.x + a.w, b.x + b.w) - radius;
    const float further = std::max(a.x + a.w, b.x + b.w);
    const int from = static_cast<int>(std::floor(nearer)) - 1, to = static_cast<int>(std::ceil(further)) + 1;
    strip = strip.intersected({from, strip.y, to - from, strip.h});
  } else {
    const float nearer = std::min(a.y + a.h, b.y + b.h) - radius;
    const float further = std::max(a.y + a.h, b.y + b.h);
    const int from = static_cast<int>(std::floor(nearer)) - 1, to = static_cast<int>(std::ceil(further)) + 1;
    strip = strip.intersected({strip.x, from, strip.w, to - from});
  }
  return strip;
}

const std::vector<PixelRect>& SoftwareCanvas::changedFrom(const DrawList& previous) {
  const PixelRect whole = target_.bounds();
  std::vector<PixelRect>& changed = changed_;  // kept from frame to frame: no allocation a frame
  changed.clear();
  bool wasCovered = false, isCovered = false;
  const std::size_t oldFirst = previous.firstVisible(stageSize(), wasCovered);
  const std::size_t newFirst = list_.firstVisible(stageSize(), isCovered);
  if (wasCovered != isCovered) {
    changed.push_back(whole);
    return changed;
  }

  // Only what lies above the last full-stage page can differ in the pixels.
  const std::size_t oldCount = previous.commands().size() - oldFirst;
  const std::size_t newCount = list_.commands().size() - newFirst;
  const auto add = [&](PixelRect r) {
    r = r.intersected(whole);
    if (!r.empty()) changed.push_back(r);
  };
  // A command drawn as it was last frame touches the pixels it touched then.
  const auto same = [&](std::size_t now, std::size_t was) {
    if (!list_.sameCommand(now, previous, was)) return false;
    list_.setReach(now, previous.commands()[was].reach);
    return true;
  };
  if (oldCount == newCount) {
    // The same shape of frame: commands pair up one to one.
    for (std::size_t k = 0; k < newCount; ++k) {
      if (same(newFirst + k, oldFirst + k)) continue;
      if (const auto strip = movedEdge(previous.commands()[oldFirst + k], list_.commands()[newFirst + k])) {
        add(*strip);
        continue;
      }
      add(pixelsOf(previous, oldFirst + k));
      add(reachOf(newFirst + k));
    }
  } else {
    // Something came or went: what lies between the common start and the common end changed.
    const std::size_t shorter = std::min(oldCount, newCount);
    std::size_t head = 0, tail = 0;
    while (head < shorter && same(newFirst + head, oldFirst + head)) ++head;
    while (tail < shorter - head && same(newFirst + newCount - 1 - tail, oldFirst + oldCount - 1 - tail))
      ++tail;
    for (std::size_t k = head; k < oldCount - tail; ++k) add(pixelsOf(previous, oldFirst + k));
    for (std::size_t k = head; k < newCount - tail; ++k) add(reachOf(newFirst + k));
  }
  mergeNearby(changed);
  return changed;
}

bool SoftwareCanvas::record(const DrawCommand& command) {
  if (!recording_) return false;
  if (DrawList::covers(command, stageSize())) lastCover_ = list_.commands().size();
  list_.add(command);
  return true;
}

// Calls the ...Now methods rather than the do... ones, which could append to the very list being
// walked.
void SoftwareCanvas::replay(const DrawCommand& c) {
  switch (c.op) {
    case DrawCommand::Op::FillRect:
      return fillRectNow(c.box, c.color);
    case DrawCommand::Op::FillRoundedRect:
      return fillRoundedRectNow(c.box, c.amount, c.color);
    case DrawCommand::Op::Line:
      return lineNow(c.from, c.to, c.color, c.amount);
    case DrawCommand::Op::FillEllipse:
      return fillEllipseNow(c.box, c.color);
    case DrawCommand::Op::StrokeEllipse:
      return strokeEllipseNow(c.box, c.color, c.amount);
    case DrawCommand::Op::Text:
      return textNow(list_.textOf(c), c.from, c.style);
  }
}

// The scale is not passed on, so callers lay out text in stage units whatever size it is painted
// at.
Size SoftwareCanvas::measureText(std::string_view utf8, const TextStyle& style) {
  return text_.measure(utf8, style);
}

void SoftwareCanvas::doFillRect(Rect r, Color c) {
  if (record({.op = DrawCommand::Op::FillRect, .box = r, .color = c})) return;
  fillRectNow(r, c);
}

void SoftwareCanvas::fillRectNow(Rect r, Color c) {
  if (r.empty() || c.a == 0) return;
  painter_.fill({.kind = SpanShape::Kind::Box, .box = toPixels(r)}, nullptr, c);
}

void SoftwareCanvas::doFillRoundedRect(Rect r, float radius, Color c) {
  if (record({.op = DrawCommand::Op::FillRoundedRect, .box = r, .amount = radius, .color = c})) return;
  fillRoundedRectNow(r, radius, c);
}

void SoftwareCanvas::fillRoundedRectNow(Rect r, float radius, Color c) {
  if (r.empty()) return;
  // The radius is a length too and needs the scale; SpanShape limits it to half the shorter side.
  painter_.fill({.kind = SpanShape::Kind::RoundedBox, .box = toPixels(r), .radius = radius * scale_}, nullptr,
                c);
}

void SoftwareCanvas::doLine(Point a, Point b, Color c, float width) {
  if (record({.op = DrawCommand::Op::Line, .from = a, .to = b, .amount = width, .color = c})) return;
  lineNow(a, b, c, width);
}

void SoftwareCanvas::lineNow(Point a, Point b, Color c, float width) {
  if (width <= 0) return;
  a = {a.x * scale_, a.y * scale_};
  b = {b.x * scale_, b.y * scale_};
  const float half = width * scale_ / 2;
  // Staff lines, strings and frets run straight across or down: as boxes they take the
  // painter's fast path for every row. Ends are square, reaching half the width past.
  if (a.y == b.y || a.x == b.x) {
    // At scale 1 a line from (2,5) to (8,5) of width 2 becomes the box from (1,4) to (9,6). A line
    // whose ends coincide also lands here, as a square, so the division by length below never
    // meets it.
    const float left = std::min(a.x, b.x), right = std::max(a.x, b.x);
    const float top = std::min(a.y, b.y), bottom = std::max(a.y, b.y);
    painter_.fill({.kind = SpanShape::Kind::Box,
                   .box = {left - half, top - half, right - left + 2 * half, bottom - top + 2 * half}},
                  nullptr, c);
    return;
  }
  const float dx = b.x - a.x, dy = b.y - a.y;
  const float length = std::sqrt(dx * dx + dy * dy);
  // d runs half the width along the line and n half the width across it; the four corners combine
  // them.
  const Point d{dx / length * half, dy / length * half};
  const Point n{-d.y, d.x};
  painter_.fill({.kind = SpanShape::Kind::Quad,
                 .quad = {Point{a.x - d.x + n.x, a.y - d.y + n.y}, Point{b.x + d.x + n.x, b.y + d.y + n.y},
                          Point{b.x + d.x - n.x, b.y + d.y - n.y}, Point{a.x - d.x - n.x, a.y - d.y - n.y}}},
                nullptr, c);
}

void SoftwareCanvas::doFillEllipse(Rect r, Color c) {
  if (record({.op = DrawCommand::Op::FillEllipse, .box = r, .color = c})) return;
  fillEllipseNow(r, c);
}

void SoftwareCanvas::fillEllipseNow(Rect r, Color c) {
  if (r.empty()) return;
  painter_.fill({.kind = SpanShape::Kind::Ellipse, .box = toPixels(r)}, nullptr, c);
}

void SoftwareCanvas::doStrokeEllipse(Rect r, Color c, float width) {
  if (record({.op = DrawCommand::Op::StrokeEllipse, .box = r, .amount = width, .color = c})) return;
  strokeEllipseNow(r, c, width);
}

void SoftwareCanvas::strokeEllipseNow(Rect r, Color c, float width) {
  if (r.empty() || width <= 0) return;
  const float half = width / 2;
  const Rect outer{r.x - half, r.y - half, r.w + width, r.h + width};
  const Rect inner{r.x + half, r.y + half, r.w - width, r.h - width};
  // A stroke at least as wide as the ellipse leaves no opening, so the whole outer ellipse is
  // filled.
  if (inner.empty()) {
    painter_.fill({.kind = SpanShape::Kind::Ellipse, .box = toPixels(outer)}, nullptr, c);
    return;
  }
  // A box 20 wide with stroke 4 gives an outer ellipse 24 wide and a hole 16 wide.
  const SpanShape hole{.kind = SpanShape::Kind::Ellipse, .box = toPixels(inner)};
  painter_.fill({.kind = SpanShape::Kind::Ellipse, .box = toPixels(outer)}, &hole, c);
}

void SoftwareCanvas::doText(std::string_view utf8, Point at, const TextStyle& style) {
  // Text does not go through record() because its characters have to be handed to the list with
  // the command; replay gets them back with textOf.
  if (recording_) {
    list_.addText(utf8, at, style);
    return;
  }
  textNow(utf8, at, style);
}

void SoftwareCanvas::textNow(std::string_view utf8, Point at, const TextStyle& style) {
  // Text takes the shape painter's clip, so a single setClip limits both.
  text_.paint(target_, painter_.clip(), utf8, at, style, scale_);
}

}  // namespace gn::render
