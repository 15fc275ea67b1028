# The page with the app's icon drawn in it: the line @GN_SPLASH_ICON@ of index.html becomes the
# SVG, 96 CSS px square and hidden from screen readers (the heading beside it names the app):
#   cmake -DIN=index.html -DICON=guitar-notes.svg -DOUT=file -P inline_icon.cmake
file(READ ${IN} page)
file(READ ${ICON} icon)
string(STRIP "${icon}" icon)
# Only the <svg> tag's own size changes (its shapes have sizes too).
string(REGEX REPLACE "^<svg([^>]*) width=\"[0-9]+\" height=\"[0-9]+\""
       "<svg aria-hidden=\"true\" focusable=\"false\"\\1 width=\"96\" height=\"96\"" icon "${icon}")
string(FIND "${page}" "@GN_SPLASH_ICON@" at)
if(at LESS 0)
  message(FATAL_ERROR "${IN} has no @GN_SPLASH_ICON@ line for the icon")
endif()
string(REPLACE "@GN_SPLASH_ICON@" "${icon}" page "${page}")
file(WRITE ${OUT}.part "${page}")
file(RENAME ${OUT}.part ${OUT})
