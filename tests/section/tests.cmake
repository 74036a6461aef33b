# The section worker is internal to the library (hidden); the tests of its static outline and
# message-check members compile their sources in.
target_sources(${target} PRIVATE
  ${PROJECT_SOURCE_DIR}/zyrbase/section/ZyrBase_SectTool_GenOutline.cpp
  ${PROJECT_SOURCE_DIR}/zyrbase/section/ZyrBase_SectTool_CheckDims.cpp)
