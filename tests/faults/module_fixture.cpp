// A small module for the loader's fault table, built several ways: as a good module, with
// the stamp of another platform interface, with no stamp, and with an entry symbol that is
// data instead of a function. Its root is an empty clip of its own class.

#include "display/clip_registry.h"
#include "loader/module_stamp.h"

namespace {

const gn::ClipSpec& fixtureSpec() {
  static const gn::ClipSpec spec{"FixtureRoot", 1, {}, {}};
  return spec;
}

class FixtureRoot : public gn::Clip {
 public:
  FixtureRoot() : gn::Clip(fixtureSpec()) {}
};

const gn::ClipClass<FixtureRoot> kFixtureRoot("FixtureRoot");

}  // namespace

#if defined(FIXTURE_STAMP)
GN_MODULE_INTERFACE_STAMP_OF(FIXTURE_STAMP);
#elif !defined(FIXTURE_NO_STAMP)
GN_MODULE_INTERFACE_STAMP();
#endif

#if defined(FIXTURE_DATA_ENTRY)
extern "C" const char gn_module_root_class[] = "FixtureRoot";
#else
extern "C" const char* gn_module_root_class() { return "FixtureRoot"; }
#endif
