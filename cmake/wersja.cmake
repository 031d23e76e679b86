# The version record of the program file: generated from the project version and compiled into the
# pelmora executable alone, so the about window reads it from the running program's own file.
configure_file(${PROJECT_SOURCE_DIR}/about/rekord_wersji.cpp.in
               ${PROJECT_BINARY_DIR}/generated/rekord_wersji.cpp @ONLY)
target_sources(pelmora PRIVATE ${PROJECT_BINARY_DIR}/generated/rekord_wersji.cpp)

# Tests that read the record from the built program need it built first.
if(TARGET unit_tst_wersja)
  add_dependencies(unit_tst_wersja pelmora)
endif()
