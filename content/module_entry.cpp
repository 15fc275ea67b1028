// Entry point of the content module: the shell's loader asks it for the class of the
// module's root clip and creates that clip through the clip-class registry.

extern "C" const char* gn_module_root_class() { return "ContentRoot"; }
