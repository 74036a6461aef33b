# The ownership tests fail allocations through the support allocator, which replaces operator new.
target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/AllocationCounter.cpp)
