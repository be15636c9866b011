# Warning flags shared by every target of the project.
function(vexlo_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
                                           -Woverloaded-virtual -Wno-missing-field-initializers)
  if(VEXLO_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
