# mingw-w64 has neither sanitizer: sanitized builds are Linux's.
if(QUILLAN_SANITIZE AND WIN32)
  message(FATAL_ERROR "QUILLAN_SANITIZE is for Linux builds; mingw-w64 has no sanitizers")
endif()

if(QUILLAN_FUZZ AND NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "QUILLAN_FUZZ needs clang++ (libFuzzer): -DCMAKE_CXX_COMPILER=clang++")
endif()

# Warnings and sanitizers apply to the project's own targets only.
function(quillan_target_defaults target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
  # GCC 12 raises a false -Wrestrict on std::string operator+ at -O2 and above (GCC bug 105329).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  if(QUILLAN_FUZZ)
    # Coverage for libFuzzer in every library; the fuzz targets add libFuzzer's main.
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link,address,undefined
      -fno-sanitize-recover=all -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  elseif(QUILLAN_SANITIZE)
    target_compile_options(${target} PRIVATE
      -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()

# Generated headers (version and metadata) live here.
set(QUILLAN_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)

# The browser build: C++ exceptions on (the core reports failures with them), memory that grows
# with the text, and node as the host of command-line and test programs.
if(EMSCRIPTEN)
  add_compile_options(-fexceptions)
  add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1)
  # The page is downloaded, mailed and carried on USB sticks: its size counts more than a few
  # per cent of speed. Link-time optimisation and the small allocator take a fifth off.
  if(CMAKE_BUILD_TYPE STREQUAL "MinSizeRel")
    add_compile_options(-flto)
    add_link_options(-flto -sMALLOC=emmalloc)
  endif()

  # quillan_node_program(target [PLAIN_JS]): a program that node runs as a command: the real
  # file system and standard streams, the module compiled at once (node's fetch reads no file
  # path), the exit status handed on. PLAIN_JS links the same objects as plain JavaScript
  # instead of WebAssembly, as a browser without WebAssembly runs them.
  function(quillan_node_program target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "PLAIN_JS" "" "")
    target_link_options(${target} PRIVATE -sNODERAWFS=1 -sEXIT_RUNTIME=1
      -sWASM_ASYNC_COMPILATION=0 -sENVIRONMENT=node)
    if(arg_PLAIN_JS)
      target_link_options(${target} PRIVATE -sWASM=0)
    endif()
  endfunction()
endif()
