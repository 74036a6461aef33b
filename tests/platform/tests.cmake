# A second process for the registry store: it writes and reads values the test checks.
add_executable(platform_registry_helper ${dir}/RegistryHelper.cpp)
target_link_libraries(platform_registry_helper PRIVATE zyrbase::zyrbase zyrbase_warnings)
add_dependencies(${target} platform_registry_helper)
target_compile_definitions(${target} PRIVATE
  ZYRBASE_REGISTRY_HELPER="$<TARGET_FILE:platform_registry_helper>")
