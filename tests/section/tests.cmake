# The section worker is internal to the library (hidden); the tests of its members (outlines,
# builders, message checks) compile its sources in.
file(GLOB ZYRBASE_SECTTOOL_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/zyrbase/section/ZyrBase_SectTool*.cpp)
target_sources(${target} PRIVATE ${ZYRBASE_SECTTOOL_SOURCES})
# The girder dimension records the girder outline generators fill, internal as the worker is.
target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/zyrbase/section/ZyrBase_PscRecord.cpp)
# The no-heap test counts every operator new of this binary.
target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/AllocationCounter.cpp)
