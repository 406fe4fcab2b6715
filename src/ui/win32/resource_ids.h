// Ids of the program's resources, shared by quillan.rc and the code.
#pragma once

#define IDM_MAIN 1
#define IDM_HOME_PAGE 201
#define IDM_MAIL 202
#define IDM_VERSION 203
#define IDM_DESKTOP_SHORTCUT 204
#define IDM_CHAR_TABLE 205
#define IDM_DECODE 206
