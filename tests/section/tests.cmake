# The section worker is internal to the library (hidden); the tests of its static outline
# members compile their source in.
target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/zyrbase/section/ZyrBase_SectTool_GenOutline.cpp)
