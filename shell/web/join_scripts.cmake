# Joins the page's scripts into one file, so the page asks for one script before the game's
# own rather than three, each a round trip before the first frame:
#   cmake -DOUT=site/page.js -DPARTS=page.js,fit.js,touch.js -P join_scripts.cmake
string(REPLACE "," ";" parts "${PARTS}")
set(text "")
foreach(part IN LISTS parts)
  file(READ "${part}" body)
  string(APPEND text "${body}")
endforeach()
file(WRITE "${OUT}.part" "${text}")
file(COPY_FILE "${OUT}.part" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.part")
