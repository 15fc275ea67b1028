// Fuzz target for the console's command reader and object paths: any line must parse into
// a command, nothing, or a reason, and any path must resolve to an object or to nothing,
// without crashing, hanging or touching memory it should not.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <variant>

#include "console/command.h"
#include "console/object_path.h"
#include "display/button.h"
#include "display/clip.h"
#include "display/text_field.h"

namespace {

const gn::ClipSpec& treeSpec() {
  static const gn::ClipSpec spec{
      "FuzzRoot",
      3,
      {{.kind = gn::PartKind::Button,
        .name = "button_1",
        .firstFrame = 1,
        .lastFrame = 3,
        .place = {0, 0, 10, 10}},
       {.kind = gn::PartKind::TextField, .name = "score_txt", .firstFrame = 1, .lastFrame = 3},
       {.kind = gn::PartKind::Clip, .name = "contentLoader", .firstFrame = 1, .lastFrame = 3}},
      {}};
  return spec;
}

gn::Clip& tree() {
  static const gn::ClipPtr root = [] {
    auto r = gn::Clip::createPlain(treeSpec());
    auto inner = gn::Clip::createPlain(treeSpec());
    inner->setName("ContentRoot");
    r->childAs<gn::Clip>("contentLoader")->addChild(inner);
    return r;
  }();
  return *root;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const gn::console::ParsedLine parsed = gn::console::parseLine(input);
  if (const auto* command = std::get_if<gn::console::Command>(&parsed)) {
    (void)gn::console::verbWord(command->verb);
    if (gn::DisplayObject* found = gn::console::findByPath(tree(), command->path())) {
      (void)gn::console::kindName(*found);
      if (gn::Clip* clip = found->asClip()) (void)gn::console::describeChildren(*clip);
    }
  }
  // Raw input as a path too, so paths are explored beyond what the verbs accept.
  (void)gn::console::findByPath(tree(), input);
  return 0;
}
