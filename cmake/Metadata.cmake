# The program's metadata, defined once: the code, the About box, the desktop files and the
# package all take it from here. The defaults use the reserved example.com domain until the
# maker's own addresses are set (cmake -DQUILLAN_HOME_PAGE=... and so on).
set(QUILLAN_VERSION "1.06")
# CMake's own version fields are numeric; "1.06" reads as major 1, minor 6.
set(QUILLAN_VERSION_NUMERIC "1.6")
set(QUILLAN_SUMMARY "Shift-JIS, JIS and FANUC kanji codes of a line of Japanese text")

set(QUILLAN_APP_ID "com.example.Quillan" CACHE STRING
    "Reverse-DNS application id: desktop entry, AppStream and icon names")
set(QUILLAN_HOME_PAGE "www.example.com/quillan/" CACHE STRING
    "The maker's home page: host and path ending in /, no scheme")
set(QUILLAN_MAIL "mailto:quillan@example.com" CACHE STRING "The maker's mail link (mailto:)")
set(QUILLAN_COPYRIGHT "Copyright (C) 2026 example.com" CACHE STRING "The copyright line")
set(QUILLAN_MAINTAINER "Quillan maker <quillan@example.com>" CACHE STRING "Package maintainer")
set(QUILLAN_PRODUCT_NAME "Quillan")
set(QUILLAN_COMPANY "example.com" CACHE STRING
    "The maker's name as Windows shows it (version information, installer)")
