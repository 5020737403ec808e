# One precompiled header of common Qt headers, built once and reused by every
# C++ target below the given folders that uses Qt. zarnel and the simulated USB
# library are plain C++ and keep their own flags, so they are left out.
set(PRISMORA_PCH_EXCLUDED zarnel simusb)

include(${CMAKE_CURRENT_LIST_DIR}/ProjectTargets.cmake)

add_library(prismora_pch STATIC ${CMAKE_CURRENT_LIST_DIR}/qtpch.cpp)
target_link_libraries(prismora_pch PRIVATE Qt5::Core)
target_precompile_headers(prismora_pch PRIVATE ${CMAKE_CURRENT_LIST_DIR}/qtpch.h)
set_target_properties(prismora_pch PROPERTIES AUTOMOC OFF)


function(prismora_apply_qt_pch)
  prismora_collect_targets(${PROJECT_SOURCE_DIR} all)
  foreach(t IN LISTS all)
    get_target_property(type ${t} TYPE)
    if(t STREQUAL prismora_pch OR t IN_LIST PRISMORA_PCH_EXCLUDED)
      continue()
    endif()
    if(type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      get_target_property(libs ${t} LINK_LIBRARIES)
      if(NOT libs)
        continue()
      endif()
      target_precompile_headers(${t} REUSE_FROM prismora_pch)
      target_link_libraries(${t} PRIVATE Qt5::Core)
    endif()
  endforeach()
endfunction()
