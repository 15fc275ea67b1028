// Console paths: instance names, "@Class" searches, and the names of kinds.

#include "console/object_path.h"

#include <gtest/gtest.h>

#include <memory>

#include "display/button.h"
#include "display/text_field.h"

namespace gn::console {
namespace {

const ClipSpec kRootSpec{"Root", 1, {}, {}};
const ClipSpec kBoxSpec{"Box", 1, {}, {}};
const ClipSpec kPlainSpec{"", 1, {}, {}};

/// Root ── a:Box ── inner:Box ── deep:Button
///      ├─ -:Clip
///      ├─ b:Box ── t:TextField
///      └─ a:Button        (a second "a", on top)
struct Tree {
  ClipPtr root = Clip::createPlain(kRootSpec);
  ClipPtr a = Clip::createPlain(kBoxSpec);
  ClipPtr inner = Clip::createPlain(kBoxSpec);
  std::shared_ptr<Button> deep = std::make_shared<Button>("deep", Rect{0, 0, 10, 10});
  ClipPtr plain = Clip::createPlain(kPlainSpec);
  ClipPtr b = Clip::createPlain(kBoxSpec);
  std::shared_ptr<TextField> t = std::make_shared<TextField>("hi", Rect{0, 0, 10, 10}, TextStyle{});
  std::shared_ptr<Button> topA = std::make_shared<Button>("a", Rect{0, 0, 10, 10});
  Tree() {
    a->setName("a");
    inner->setName("inner");
    deep->setName("deep");
    b->setName("b");
    t->setName("t");
    topA->setName("a");
    inner->addChild(deep);
    a->addChild(inner);
    b->addChild(t);
    root->addChild(a);
    root->addChild(plain);
    root->addChild(b);
    root->addChild(topA);
  }
};

TEST(ObjectPath, FindsByInstanceNameAndByClass) {
  Tree tree;
  struct Row {
    std::string_view path;
    const DisplayObject* expected;
  };
  const Row rows[] = {
      {"", tree.root.get()},
      {"a", tree.topA.get()},  // the topmost of two children named "a"
      {"b/t", tree.t.get()},
      {"@Box", tree.a.get()},  // depth first, bottom to top: a before inner and b
      {"@Box/inner/deep", tree.deep.get()},
      {"@Box/@Box", tree.inner.get()},
      {"@Button", tree.deep.get()},
      {"@TextField", tree.t.get()},
      {"b/@TextField", tree.t.get()},
      {"@Clip", tree.plain.get()},
      {"missing", nullptr},
      {"a/deep", nullptr},  // "a" is the button on top, which holds nothing
      {"b/t/x", nullptr},
      {"@Nothing", nullptr},
      {"@", nullptr},
      {"/b", nullptr},
      {"b/", nullptr},
      {"b//t", nullptr},
  };
  for (const Row& row : rows)
    EXPECT_EQ(findByPath(*tree.root, row.path), row.expected) << "'" << row.path << "'";
}

TEST(ObjectPath, DescribesChildrenBottomToTop) {
  Tree tree;
  EXPECT_EQ(describeChildren(*tree.root), "a:Box -:Clip b:Box a:Button");
  EXPECT_EQ(describeChildren(*tree.b), "t:TextField");
  EXPECT_EQ(describeChildren(*tree.plain), "");
}

TEST(ObjectPath, DescribesBoundsOfEveryAreaOnTheStage) {
  Tree tree;
  tree.a->setPosition({100, 50});
  tree.inner->setPosition({10.5F, 0});
  tree.deep->setHitAreas({{0, 0, 74, 65}, {-148, 130, 74.25F, 65}});
  EXPECT_EQ(describeBounds(*tree.deep), "110.5 50 74 65; -37.5 180 74.25 65");
  EXPECT_EQ(describeBounds(*tree.plain), "");
}

}  // namespace
}  // namespace gn::console
