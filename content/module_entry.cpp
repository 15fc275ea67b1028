// Entry point of the content module: the shell's loader asks it for the class of the
// module's root clip and creates that clip through the clip-class registry. The stamp says
// which platform interface the module was built against.

#include "loader/module_stamp.h"

GN_MODULE_INTERFACE_STAMP();

extern "C" const char* gn_module_root_class() { return "ContentRoot"; }
