# Joins the page's scripts into one file, in the order given:
#   cmake -DOUT=file -DIN=a.js|b.js|... -P join_scripts.cmake
string(REPLACE "|" ";" IN "${IN}")
set(joined "")
foreach(script IN LISTS IN)
  file(READ ${script} text)
  string(APPEND joined "${text}\n")
endforeach()
file(WRITE ${OUT}.part "${joined}")
file(RENAME ${OUT}.part ${OUT})
