# The clipper adapter is internal to the library (hidden); its own tests compile it in.
target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/zyrbase/polygon/GClipPolybyVatti.cpp)
# The ownership tests fail allocations through the support allocator, which replaces operator new.
target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/AllocationCounter.cpp)
