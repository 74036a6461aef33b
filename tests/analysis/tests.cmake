# The no-allocation test of the element matrices counts every operator new of this binary.
target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/AllocationCounter.cpp)
