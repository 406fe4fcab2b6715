# The program's metadata, defined once: the code, the About box, the desktop files and the
# package all take it from here.
set(QUILLAN_VERSION "1.06")
# CMake's own version fields are numeric; "1.06" reads as major 1, minor 6.
set(QUILLAN_VERSION_NUMERIC "1.6")
set(QUILLAN_SUMMARY "Shift-JIS, JIS and FANUC kanji codes of a line of Japanese text")
