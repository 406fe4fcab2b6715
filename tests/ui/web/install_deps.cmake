# cmake -DNPM=npm -DSOURCE=tests/ui/web -DDEST=<build>/tests/ui/web -P install_deps.cmake
# puppeteer-core, as pinned by package-lock.json, into DEST/node_modules with `npm ci`: the
# source tree stays free of node_modules. Skipped when DEST already holds that very lock file,
# so a second run needs no registry.
foreach(var NPM SOURCE DEST)
  if(NOT ${var})
    message(FATAL_ERROR "install_deps.cmake needs -D${var}=...")
  endif()
endforeach()

set(installed_lock ${DEST}/node_modules/.quillan-package-lock.json)
if(EXISTS ${installed_lock} AND EXISTS ${DEST}/node_modules/puppeteer-core/package.json)
  file(SHA256 ${SOURCE}/package-lock.json wanted)
  file(SHA256 ${installed_lock} have)
  if(wanted STREQUAL have)
    message(STATUS "puppeteer-core already installed in ${DEST}/node_modules")
    return()
  endif()
endif()

file(MAKE_DIRECTORY ${DEST})
file(COPY ${SOURCE}/package.json ${SOURCE}/package-lock.json DESTINATION ${DEST})
execute_process(COMMAND ${NPM} ci --no-audit --no-fund --ignore-scripts
  WORKING_DIRECTORY ${DEST} RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "npm ci failed in ${DEST}: the npm registry must be reachable once")
endif()
file(COPY_FILE ${SOURCE}/package-lock.json ${installed_lock})
