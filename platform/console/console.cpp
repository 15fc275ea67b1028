/*
 * Drives a run of the app from lines of text and writes what it learns to one output stream.
 * `execute` parses a line and `runCommand` carries it out on the stage, the adverts, the browser
 * or the other services; a result goes out after `=`, a failure after `!`, and trace lines after
 * `trace:`. Settings other than the viewport must come before `start`, which makes the root
 * object, and verbs that need that object are refused until then. A failure is remembered but does
 * not stop the reading. Pictures and text measurements share one renderer, made when first needed.
 */
#include "console/console.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <istream>
#include <ostream>
#include <sstream>
#include <variant>

#include "ads/ad_inspect.h"
#include "ads/ad_settings.h"
#include "browser/browser.h"
#include "build_settings.h"
#include "console/command.h"
#include "console/object_path.h"
#include "display/controls.h"
#include "display/keyboard.h"
#include "display/stage_shape.h"
#include "display/text_field.h"
#include "display/text_size_canvas.h"
#include "listen/hearing.h"
#include "render/headless_renderer.h"
#include "render/letterbox.h"
#include "render/png_writer.h"
#include "settings/run_settings.h"
#include "store/progress.h"

namespace gn::console {
namespace {

/// A scale as `scale` answers it: up to four decimals.
std::string scaleText(float scale) {
  std::ostringstream out;
  // For 0.666667 this rounds 6666.67 to 6667 and prints 0.6667. The stream's default of six
  // significant digits leaves bigger numbers fewer decimals: 123.4567 comes out as 123.457.
  out << std::round(static_cast<double>(scale) * 10000) / 10000;
  return out.str();
}

constexpr int kMaxFps = 240;

std::string joined(const std::vector<std::string>& words) {
  std::string line;
  for (const std::string& word : words) {
    if (!line.empty()) line += ' ';
    line += word;
  }
  return line;
}

/// `52@13184:20864 …`: each note's sounding pitch and the samples fed when it began and was recognised.
std::string heardText(const std::vector<listen::HeardNote>& notes) {
  std::vector<std::string> words;
  for (const listen::HeardNote& note : notes) {
    words.push_back(std::to_string(note.midi) + '@' + std::to_string(note.onsetSample) + ':' +
                    std::to_string(note.answerSample));
  }
  return joined(words);
}

const char* bannerWord(ads::BannerState state) {
  switch (state) {
    case ads::BannerState::Shown:
      return "shown";
    case ads::BannerState::Hidden:
      return "hidden";
    case ads::BannerState::None:
      break;
  }
  return "none";
}

const char* interstitialWord(ads::InterstitialState state) {
  switch (state) {
    case ads::InterstitialState::Loading:
      return "loading";
    case ads::InterstitialState::Loaded:
      return "loaded";
    case ads::InterstitialState::Showing:
      return "showing";
    case ads::InterstitialState::None:
      break;
  }
  return "none";
}

template <class Number>
bool parseWhole(const std::string& text, Number& value) {
  // The whole text must be used up: `30x` stops before the x and is refused, as is a number too
  // big for `Number`. An unsigned `Number` takes no minus sign.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc{} && end == text.data() + text.size();
}

/// `text` with its control characters written as \xHH (and a backslash as \\), so that
/// what a bad line held can be read back and cannot move the cursor, end the line early or
/// cut the output short.
std::string withControlsEscaped(std::string_view text) {
  constexpr std::string_view kHex = "0123456789abcdef";
  std::string shown;
  shown.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\\') {
      shown += "\\\\";
    } else if (byte < 0x20 || byte == 0x7F) {
      shown += "\\x";
      shown += kHex[byte >> 4];
      shown += kHex[byte & 0xF];
    } else {
      shown += c;
    }
  }
  return shown;
}

/// Whether `text` is well-formed UTF-8: no stray continuation bytes, no sequence cut short,
/// overlong or beyond U+10FFFF, no surrogate halves.
bool isUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // Length 0 marks a byte that cannot begin a character: a continuation byte, 0xC0 and 0xC1,
    // which could only start overlong forms, and anything above 0xF4.
    const std::size_t length = lead < 0x80                    ? 1
                               : lead >= 0xC2 && lead <= 0xDF ? 2
                               : lead >= 0xE0 && lead <= 0xEF ? 3
                               : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                              : 0;
    if (length == 0 || i + length > text.size()) return false;
    // Keeps the payload bits of the first byte: 0x1F for two bytes, 0x0F for three, 0x07 for four.
    // For C3 A9 that leaves 3, and 3 << 6 | 0x29 gives 0xE9.
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = code << 6 | (next & 0x3F);
    }
    // Indexed by length, the smallest code that needs that many bytes. E0 80 80 decodes to 0,
    // below 0x800, and is refused as overlong.
    constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kLeast[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += length;
  }
  return true;
}

bool isAdvertKey(const std::string& key) {
  return key.starts_with("ads.") || key.starts_with("consent.") || key == "services";
}

}  // namespace

Console::Console(Services& services, ShellFactory createShellRoot, std::ostream& out)
    : services_(services),
      stage_(services.stage),
      createShellRoot_(std::move(createShellRoot)),
      out_(out),
      started_(stage_.root() != nullptr),
      fps_(settings::kFramesPerSecond) {
  // The sink captures `this`, so the destructor must put the former one back before the console is
  // gone.
  previousSink_ =
      services_.trace.setSink([this](std::string_view line) { out_ << "trace: " << line << std::endl; });
  // A console of its own starts on the wide stage until a viewport says otherwise; one over a
  // running app leaves the app's stage as it is.
  if (!started_) setStageShape(StageShape::Wide);
}

Console::~Console() { services_.trace.setSink(std::move(previousSink_)); }

int Console::run(std::istream& in) {
  std::string line;
  while (!quit_ && std::getline(in, line)) execute(line);
  return exitStatus();
}

// Returns false once `quit` has been carried out, so a caller knows to send no more lines. Blank
// lines and comments match neither branch and do nothing.
bool Console::execute(std::string_view line) {
  if (quit_) return false;
  const ParsedLine parsed = parseLine(line);
  if (const auto* bad = std::get_if<BadCommand>(&parsed)) {
    fail(bad->reason);
  } else if (const auto* command = std::get_if<Command>(&parsed)) {
    runCommand(*command);
  }
  return !quit_;
}

// Verbs that query write a `=` line, those that act stay silent, and either may write a `!` line
// instead. The first switch only guards; the second does the work, and for the guarded verbs it
// can count on a started stage.
void Console::runCommand(const Command& command) {
  // Queries about the tree need a tree; `exists` simply answers no before there is one.
  switch (command.verb) {
    case Verb::Step:
    case Verb::Tap:
    case Verb::Click:
    case Verb::Frame:
    case Verb::Playing:
    case Verb::Text:
    case Verb::Children:
    case Verb::Screenshot:
    case Verb::Bounds:
    case Verb::Key:
    case Verb::Controls:
    case Verb::SmallestText:
      if (!started_) return fail("not started: use start before " + std::string(verbWord(command.verb)));
      break;
    default:
      break;
  }

  switch (command.verb) {
    case Verb::Set:
      if (command.args[0] == "viewport") {
        // After start it is the page turned or resized under the running app: every screen
        // on show follows the new shape at once, as on a phone turned in the hand.
        if (pageSize_) return fail("the page's own size lays the app out: resize the page");
        viewport_ = {static_cast<float>(command.values[0]), static_cast<float>(command.values[1]),
                     static_cast<float>(command.values[2]), true};
        setStageShape(shapeFor({viewport_.width, viewport_.height}));
        if (started_) stage_.followStageShape();
        return;
      }
      return set(command.args[0], command.args[1]);
    case Verb::Start:
      return start();
    case Verb::Step:
      for (int i = 0; i < command.frames; ++i) stage_.tick();
      return;
    case Verb::Tap:
      if (DisplayObject* target = find(command.path())) stage_.tap(*target);
      return;
    case Verb::Click:
      stage_.tapAt({static_cast<float>(command.x), static_cast<float>(command.y)});
      return;
    case Verb::Random:
      return services_.random.queue(command.values);
    case Verb::Frame:
      if (Clip* clip = findClip(command.path())) answer(std::to_string(clip->currentFrame()));
      return;
    case Verb::Playing:
      if (Clip* clip = findClip(command.path())) answer(clip->isPlaying() ? "yes" : "no");
      return;
    case Verb::Text:
      if (DisplayObject* object = find(command.path())) {
        if (const auto* field = dynamic_cast<const TextField*>(object)) return answer(field->text());
        fail("not a text field: " + std::string(command.path()) + " is a " + kindName(*object));
      }
      return;
    case Verb::Exists:
      // Asks the stage directly, as `find` would record a failure where a missing object is a
      // valid answer of no.
      return answer(started_ && findOnStage(stage_, command.path()) != nullptr ? "yes" : "no");
    case Verb::Children:
      if (Clip* clip = findClip(command.path())) answer(describeChildren(*clip));
      return;
    case Verb::Banner:
      return answer(bannerWord(ads::contentBannerState()));
    case Verb::ShellBanner:
      return answer(bannerWord(ads::shellBannerState()));
    case Verb::Interstitial:
      return answer(interstitialWord(ads::interstitialState()));
    case Verb::Dismiss:
      if (!ads::dismissShowing()) fail("nothing to dismiss: no consent form or interstitial is showing");
      return;
    case Verb::Sounds:
      return answer(joined(services_.soundLog.take()));
    case Verb::Opened:
      return answer(joined(services_.browser.takeOpened()));
    case Verb::Screenshot:
      return screenshot(command.args[0], command.args.size() > 1 ? command.args[1] : "");
    case Verb::Bounds:
      if (DisplayObject* object = find(command.path())) answer(describeBounds(*object));
      return;
    case Verb::Key:
      // Joined again with single spaces, because a key's name may itself have more than one word,
      // such as `Keypad Enter`.
      return key(joined(command.args));
    case Verb::Focus:
      if (DisplayObject* focused = started_ ? stage_.focus().current() : nullptr) {
        return answer(pathOf(*stage_.root(), *focused));
      }
      return answer("-");
    case Verb::Scale:
      return answer(scaleText(pageScale()));
    case Verb::Controls:
      return answer(describeControls());
    case Verb::SmallestText:
      return smallestText();
    case Verb::StageSize: {
      const Size size = stageSize();
      return answer(scaleText(size.w) + " " + scaleText(size.h));
    }
    case Verb::Hear: {
      std::string why;
      if (!listen::hearFile(command.args[0], fps_, why)) fail(why);
      return;
    }
    case Verb::Heard:
      return answer(heardText(listen::takeHeard()));
    case Verb::Progress:
      return answer(progress::summary());
    case Verb::Export: {
      std::string why;
      if (!progress::exportCsv(command.args[0], why)) fail(why);
      return;
    }
    case Verb::Quit:
      quit_ = true;
      return;
  }
}

void Console::set(const std::string& key, const std::string& value) {
  // `set viewport` never gets here, as `runCommand` deals with it first; that is why it alone
  // works on a running app.
  if (started_) return fail("set comes before start");
  if (isAdvertKey(key)) {
    if (!ads::setFromKey(key, value)) fail("bad setting: " + key + " " + value);
  } else if (key == "module") {
    run_settings::setModuleFile(value);
  } else if (key == "fps") {
    int fps = 0;
    if (!parseWhole(value, fps) || fps < 1 || fps > kMaxFps)
      return fail("fps takes a whole number from 1 to 240");
    fps_ = fps;
  } else if (key == "seed") {
    std::uint64_t seed = 0;
    if (!parseWhole(value, seed)) return fail("seed takes a whole number");
    services_.random.seed(seed);
  } else if (key == "hand") {
    if (value != "left" && value != "right") return fail("hand takes left or right");
    run_settings::setLeftHanded(value == "left");
  } else if (key == "keyboard") {
    if (value != "true" && value != "false") return fail("keyboard takes true or false");
    stage_.setKeyboardAtHand(value == "true");
  } else if (key == "listen") {
    if (value != "true" && value != "false") return fail("listen takes true or false");
    listen::setListening(value == "true");
  } else if (key == "progress") {
    if (value != "true" && value != "false") return fail("progress takes true or false");
    if (value == "false") {
      progress::stopKeeping(false);
    } else if (!progress::startKeeping()) {
      fail("progress cannot be kept: " + progress::unavailable());
    }
  } else if (key == "data") {
    progress::setDataFolder(value);
  } else {
    fail("unknown setting '" + key + "'");
  }
}

void Console::start() {
  if (started_) return fail("already started");
  // A missing factory and a factory that returns null are treated alike, and both leave `started_`
  // false, so settings can still be changed and `start` tried again.
  ClipPtr root = createShellRoot_ ? createShellRoot_() : nullptr;
  if (!root) return fail("no ShellRoot: the shell's root class is not registered");
  started_ = true;
  // Laid out for the viewport's page; without one, on the wide stage, where scripts keep
  // their coordinates.
  setStageShape(viewport_.set ? shapeFor({viewport_.width, viewport_.height}) : StageShape::Wide);
  // Set last, after the shape, so that the root joins a stage that already has its chosen
  // proportions.
  stage_.setRoot(std::move(root));
}

// Reports a miss itself, so callers such as `tap` and `bounds` just test for null and write
// nothing more.
DisplayObject* Console::find(std::string_view path) {
  DisplayObject* object = findOnStage(stage_, path);
  if (object == nullptr) fail("no object at '" + std::string(path) + "'");
  return object;
}

Clip* Console::findClip(std::string_view path) {
  DisplayObject* object = find(path);
  if (object == nullptr) return nullptr;
  Clip* clip = object->asClip();
  if (clip == nullptr) fail("not a clip: " + std::string(path) + " is a " + kindName(*object));
  return clip;
}

// The page callback, when there is one, outranks the viewport. The scale is a ratio of widths: an
// area 640 wide for a stage 1280 wide gives 0.5.
float Console::pageScale() const {
  const Size page = pageSize_ ? pageSize_() : Size{viewport_.width, viewport_.height};
  return render::stageArea(page).w / stageSize().w;
}

// Call it only once `renderer_` is made. The pixel size is compared as well as the scale, since
// the stage can change shape while the scale stays equal, and the buffer would then keep the old
// dimensions.
void Console::fitRenderer(float scale) {
  // The stage's pixels at that scale: sized again when the scale or the stage's shape (the
  // phone turned) has changed.
  const render::PixelRect size = render::HeadlessRenderer::sizeFor(scale);
  const render::PixelBuffer& now = renderer_->pixels();
  if (renderer_->scale() != scale || now.width() != size.w || now.height() != size.h)
    renderer_->setScale(scale);
}

void Console::pageScreenshot(const std::string& file) {
  // Whole device pixels, rounded to the nearest: 411 CSS px at a ratio of 2.625 are 1078.875, so
  // the picture is 1079 wide.
  const int w = static_cast<int>(std::lround(viewport_.width * viewport_.pixelRatio));
  const int h = static_cast<int>(std::lround(viewport_.height * viewport_.pixelRatio));
  const Rect area = render::stageArea({static_cast<float>(w), static_cast<float>(h)});
  // The scale at which the stage's width fills its area; for a viewport, `pageScale` forms it
  // without the device pixel ratio.
  const float scale = area.w / stageSize().w;
  fitRenderer(scale);
  renderer_->render(stage_);
  // The stage in the middle of the page, black bars on the spare sides, as the page shows it.
  render::PixelBuffer page(w, h);
  page.fill(page.bounds(), {0, 0, 0});
  const render::PixelBuffer& stage = renderer_->pixels();
  const int left = static_cast<int>(std::lround(area.x));
  const int top = static_cast<int>(std::lround(area.y));
  // The area's corner is rounded apart from the rendered picture's size, so the picture may reach
  // slightly past the page; the row test and the clipped `count` keep the copy within the page's
  // edges.
  for (int y = 0; y < stage.height() && top + y < h; ++y) {
    const int count = std::min(stage.width(), w - left);
    std::copy_n(stage.row(y), count, page.row(top + y) + left);
  }
  if (!render::writePng(page, file)) fail("cannot write " + file);
}

void Console::screenshot(const std::string& file, const std::string& scaleWord) {
  // SCALE × 1280×720 pixels; up to 4 (5120×2880), beyond which a picture is only memory.
  const bool hasScale = !scaleWord.empty();
  // A word that is no number becomes 0, which the range test below then refuses; with no word the
  // scale is 1.
  const double asked = hasScale ? parseNumber(scaleWord).value_or(0) : 1;
  if (!(asked >= 0.1 && asked <= 4)) return fail("bad scale '" + scaleWord + "': a number from 0.1 to 4");
  const auto scale = static_cast<float>(asked);
  // Made once and kept for later pictures. Its constructor may throw, and that becomes a failure
  // of this command, not the end of the console.
  if (!renderer_) {
    try {
      renderer_ = std::make_unique<render::HeadlessRenderer>();
    } catch (const std::exception& error) {
      return fail(std::string("cannot render: ") + error.what());
    }
  }
  // With a viewport the page and its ratio fix the picture's size, so a given scale is refused,
  // even a valid one.
  if (viewport_.set) {
    if (hasScale)
      return fail("screenshot takes no SCALE once a viewport is set: it paints at W×H×DPR pixels");
    return pageScreenshot(file);
  }
  fitRenderer(scale);
  renderer_->render(stage_);
  if (!renderer_->savePng(file)) fail("cannot write " + file);
}

std::string Console::describeControls() {
  std::ostringstream out;
  // Each control gives x, y, width and height, such as `10 20 100 40`, and then its path, with `;
  // ` between controls and none after the last. No controls gives an empty text, answered as a
  // bare `=`.
  const std::vector<Control> controls = reachableControls(stage_);
  for (std::size_t i = 0; i < controls.size(); ++i) {
    const Rect r = controls[i].stageArea;
    out << (i > 0 ? "; " : "") << scaleText(r.x) << ' ' << scaleText(r.y) << ' ' << scaleText(r.w) << ' '
        << scaleText(r.h) << ' ' << pathOf(*stage_.root(), *controls[i].object);
  }
  return out.str();
}

void Console::smallestText() {
  if (!renderer_) {
    try {
      renderer_ = std::make_unique<render::HeadlessRenderer>();
    } catch (const std::exception& error) {
      return fail(std::string("cannot measure text: ") + error.what());
    }
  }
  // Drawing the stage through this canvas is the measurement: it notes the smallest text as the
  // stage paints, and no picture is saved. An empty `smallestText` afterwards is answered as
  // `none`.
  TextSizeCanvas canvas(renderer_->canvas());
  stage_.draw(canvas);
  if (canvas.smallestText.empty()) return answer("none");
  answer(scaleText(canvas.smallest) + " " + canvas.smallestText);
}

void Console::key(const std::string& chord) {
  // Checked ahead of the control characters and before any message quotes the name, so malformed
  // bytes are not echoed to the output.
  if (!isUtf8(chord)) return fail("key names are UTF-8 text, and this one is not");
  if (std::any_of(chord.begin(), chord.end(),
                  [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }))
    return fail("key names hold no NUL or other control characters");
  std::string_view name;
  KeyModifiers modifiers;
  if (!parseKeyChord(chord, name, modifiers)) {
    if (chord.ends_with('+')) return fail("no key after " + chord);
    return fail("key takes an SDL key name, with Shift+ or Ctrl+ before it");
  }
  if (!isKeyName(name)) {
    return fail("unknown key '" + std::string(name) +
                "': key takes an SDL key name such as Tab, Return, Space, Escape, Left, F11 or A");
  }
  // Full screen means nothing without a window; a quit key ends the run as in the window.
  if (pressKey(stage_, name, modifiers) == KeyOutcome::Quit) quit_ = true;
}

void Console::answer(std::string_view text) {
  // An empty text still yields a line, a bare `=` with no trailing space. `std::endl` flushes, so
  // a program reading the output gets each answer at once.
  if (text.empty()) {
    out_ << "=" << std::endl;
  } else {
    out_ << "= " << text << std::endl;
  }
}

// Marks the run as failed and returns, so later lines are still carried out. The reason is escaped
// because it may quote input: a tab in it comes out as `\x09`.
void Console::fail(std::string_view reason) {
  failed_ = true;
  out_ << "! " << withControlsEscaped(reason) << std::endl;
}

}  // namespace gn::console
