/* The FreeType modules the site is built with: the app's fonts are TrueType (DejaVu Sans,
   FreeSerif), drawn anti-aliased with the auto-hinter, as on the desktop. */
FT_USE_MODULE(FT_Module_Class, autofit_module_class)
FT_USE_MODULE(FT_Driver_ClassRec, tt_driver_class)
FT_USE_MODULE(FT_Module_Class, sfnt_module_class)
FT_USE_MODULE(FT_Renderer_Class, ft_smooth_renderer_class)
