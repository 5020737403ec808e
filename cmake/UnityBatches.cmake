# Turns on unity batches for the libraries whose sources share them: the
# controller services and the effects, where the batches save the most.
set(PRISMORA_UNITY_LIBRARIES settings inputs effects core zora peripherals platform remote zorapages)

function(prismora_apply_unity_batches)
  set_target_properties(${PRISMORA_UNITY_LIBRARIES} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
endfunction()
