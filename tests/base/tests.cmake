# A helper program that reports the library's state right after load and records one timing,
# so tests can load the library in a process whose registry and output folder they prepared.
add_executable(base_load_probe ${dir}/LoadProbe.cpp)
target_link_libraries(base_load_probe PRIVATE zyrbase::zyrbase zyrbase_warnings)
add_dependencies(${target} base_load_probe)
target_compile_definitions(${target} PRIVATE ZYRBASE_LOAD_PROBE="$<TARGET_FILE:base_load_probe>")
