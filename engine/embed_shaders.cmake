# Writes the engine's shader files into a C++ source, so the renderer works with any assets directory.
# Usage: cmake -DROOT=<shader dir> -DOUT=<file.cpp> -P embed_shaders.cmake
file(GLOB_RECURSE files RELATIVE "${ROOT}" "${ROOT}/*.shader")
list(SORT files)
set(body "// Generated from engine/shaders by embed_shaders.cmake; edit the .shader files instead.\n")
string(APPEND body "#include <cstddef>\nnamespace engine::builtin_shaders {\nstruct Entry { const char* name; const char* text; };\nextern const Entry kEntries[];\nextern const size_t kCount;\nconst Entry kEntries[] = {\n")
foreach(f IN LISTS files)
  file(READ "${ROOT}/${f}" text)
  string(REGEX REPLACE "\\.shader$" "" name "${f}")
  string(APPEND body "{\"${name}\", R\"GWSHADER(${text})GWSHADER\"},\n")
endforeach()
string(APPEND body "{nullptr, nullptr}};\nconst size_t kCount = sizeof(kEntries) / sizeof(kEntries[0]) - 1;\n}  // namespace engine::builtin_shaders\n")
file(WRITE "${OUT}" "${body}")
