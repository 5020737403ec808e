# Turns on unity batches for every library target of the project.
include(${CMAKE_CURRENT_LIST_DIR}/ProjectTargets.cmake)

function(prismora_apply_unity_batches)
  prismora_collect_targets(${PROJECT_SOURCE_DIR} all)
  foreach(t IN LISTS all)
    get_target_property(type ${t} TYPE)
    if(type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY)$")
      set_target_properties(${t} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
    endif()
  endforeach()
endfunction()
