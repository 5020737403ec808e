# The layers of the program, bottom first. Each entry is one layer: its
# folders and their libraries as folder=library pairs, separated by commas.
# A library links, and a source includes, only what lies in a lower layer
# (or in its own library): two folders of one layer, such as two controller
# families, never reach into each other, unless one library holds both (the
# Zora service drives the Zora and the Vyk boxes).
set(PRISMORA_LAYERS
  "bridge=zarnel"
  "settings=settings"
  "inputs=inputs,effects=effects"
  "core=core"
  "peripherals=peripherals"
  "devices/zora=zora,devices/vyk=zora,devices/ternal=ternal,devices/firstgen=firstgen"
  "platform=platform"
  "remote=remote"
  "ui/common=uicommon"
  "ui/zora=zorapages,ui/ternal=ternalpages,ui/firstgen=firstgenpages"
  "ui/mainview=views"
  "app=mainwindow"
)

# prismora_check_layer_links(): stops the configuration when a library of
# the table links a library of its own or a higher layer.
function(prismora_check_layer_links)
  set(rank 0)
  foreach(layer IN LISTS PRISMORA_LAYERS)
    string(REPLACE "," ";" pairs "${layer}")
    foreach(pair IN LISTS pairs)
      string(REGEX REPLACE "^.*=" "" lib "${pair}")
      set(rank_${lib} ${rank})
      list(APPEND libs ${lib})
    endforeach()
    math(EXPR rank "${rank} + 1")
  endforeach()
  foreach(lib IN LISTS libs)
    if(NOT TARGET ${lib})
      continue()
    endif()
    get_target_property(links ${lib} LINK_LIBRARIES)
    foreach(dep IN LISTS links)
      if(DEFINED rank_${dep} AND NOT rank_${dep} LESS rank_${lib})
        message(FATAL_ERROR "Library ${lib} links ${dep}, which is not in a lower layer (cmake/Layers.cmake)")
      endif()
    endforeach()
  endforeach()
endfunction()
