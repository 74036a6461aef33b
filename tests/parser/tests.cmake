# The scanner, the symbol table, the argument list, the driver and the grammar are internal to
# the library (hidden); their tests compile the sources in. The entry points and the syntax-error
# sink are the library's own.
target_sources(${target} PRIVATE
  ${PROJECT_SOURCE_DIR}/zyrbase/parser/Zyr_Lexer1.cpp
  ${PROJECT_SOURCE_DIR}/zyrbase/parser/Zyr_SymbolTable.cpp
  ${PROJECT_SOURCE_DIR}/zyrbase/parser/Zyr_ParseResult.cpp
  ${PROJECT_SOURCE_DIR}/zyrbase/parser/Zyr_Parser.cpp
  ${ZYRBASE_GRAMMAR_SOURCE})
add_dependencies(${target} zyrbase_grammar)
# The no-heap test counts every operator new of this binary.
target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/AllocationCounter.cpp)

# A locale with a decimal comma for the locale test, built here when the machine has none
# installed but has the locale sources (the test skips when neither exists).
find_program(ZYRBASE_LOCALEDEF localedef)
if(ZYRBASE_LOCALEDEF AND EXISTS /usr/share/i18n/locales/de_DE)
  set(locale_dir ${CMAKE_CURRENT_BINARY_DIR}/parser/locale)
  add_custom_command(OUTPUT ${locale_dir}/de_DE.UTF-8/LC_NUMERIC
    COMMAND ${CMAKE_COMMAND} -E make_directory ${locale_dir}
    COMMAND sh -c "'${ZYRBASE_LOCALEDEF}' -i de_DE -f UTF-8 '${locale_dir}/de_DE.UTF-8' || true"
    COMMAND ${CMAKE_COMMAND} -E touch ${locale_dir}/de_DE.UTF-8/LC_NUMERIC
    VERBATIM)
  add_custom_target(parser_test_locale DEPENDS ${locale_dir}/de_DE.UTF-8/LC_NUMERIC)
  add_dependencies(${target} parser_test_locale)
  target_compile_definitions(${target} PRIVATE ZYRBASE_TEST_LOCALE_DIR="${locale_dir}")
endif()
