# The no-heap test counts every operator new of this binary.
target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/AllocationCounter.cpp)
# The exact predicates are internal to the library (hidden): compiled in for the mesh checks.
target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/zyrbase/mesh/Predicates.cpp)
set_source_files_properties(${PROJECT_SOURCE_DIR}/zyrbase/mesh/Predicates.cpp PROPERTIES
  COMPILE_OPTIONS "$<$<CXX_COMPILER_ID:GNU,Clang,AppleClang>:-ffp-contract=off>")
# So is the triangle engine: compiled in for its own tests.
target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/zyrbase/mesh/TriEngine.cpp)
