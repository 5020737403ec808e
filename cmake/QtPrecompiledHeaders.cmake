# One precompiled header of common Qt headers, built once and reused by every
# C++ target below the given folders that uses Qt. zarnel and the simulated USB
# library are plain C++ and keep their own flags, so they are left out.
set(PRISMORA_PCH_EXCLUDED zarnel simusb)

include(${CMAKE_CURRENT_LIST_DIR}/ProjectTargets.cmake)

add_library(prismora_pch STATIC ${CMAKE_CURRENT_LIST_DIR}/qtpch.cpp)
target_link_libraries(prismora_pch PRIVATE Qt5::Core)
target_precompile_headers(prismora_pch PRIVATE ${CMAKE_CURRENT_LIST_DIR}/qtpch.h)
set_target_properties(prismora_pch PROPERTIES AUTOMOC OFF)

# A second one for the tests, with the test library, widgets and sockets they
# nearly all include. Every test links the same Qt modules through the test
# support library, so the header's macros match in each of them.
if(TARGET testsupport)
  add_library(prismora_test_pch STATIC ${CMAKE_CURRENT_LIST_DIR}/qtpch.cpp)
  target_link_libraries(prismora_test_pch PRIVATE Qt5::Core Qt5::Gui Qt5::Widgets Qt5::Network Qt5::Test)
  target_precompile_headers(prismora_test_pch PRIVATE ${CMAKE_CURRENT_LIST_DIR}/testpch.h)
  set_target_properties(prismora_test_pch PROPERTIES AUTOMOC OFF)
endif()


function(prismora_apply_qt_pch)
  prismora_collect_targets(${PROJECT_SOURCE_DIR} all)
  foreach(t IN LISTS all)
    get_target_property(type ${t} TYPE)
    if(t MATCHES "^prismora(_test)?_pch$" OR t IN_LIST PRISMORA_PCH_EXCLUDED)
      continue()
    endif()
    if(type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      get_target_property(libs ${t} LINK_LIBRARIES)
      if(NOT libs)
        continue()
      endif()
      if(testsupport IN_LIST libs)
        target_precompile_headers(${t} REUSE_FROM prismora_test_pch)
      else()
        target_precompile_headers(${t} REUSE_FROM prismora_pch)
      endif()
      target_link_libraries(${t} PRIVATE Qt5::Core)
      if(type STREQUAL "EXECUTABLE")
        # A program or test includes its own moc output, so its generated moc
        # unit is nearly always empty: loading the header there would cost
        # seconds for nothing.
        get_target_property(bin ${t} BINARY_DIR)
        get_target_property(src ${t} SOURCE_DIR)
        set_source_files_properties(${bin}/${t}_autogen/mocs_compilation.cpp
          DIRECTORY ${src} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
      endif()
    endif()
  endforeach()
endfunction()
