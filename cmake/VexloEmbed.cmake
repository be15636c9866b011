# vexlo_embed(TARGET target SYMBOL name FILE path): compiles the bytes of a data file into
# `target` as `extern const std::string_view name;` (declared in a generated header).
set(VEXLO_EMBED_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/embed_file.cmake)

function(vexlo_embed)
  cmake_parse_arguments(ARG "" "TARGET;SYMBOL;FILE" "" ${ARGN})
  set(out_dir ${CMAKE_BINARY_DIR}/embedded)
  set(out_cpp ${out_dir}/${ARG_SYMBOL}.cpp)
  add_custom_command(
    OUTPUT ${out_cpp}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${ARG_FILE} -DOUTPUT=${out_cpp} -DSYMBOL=${ARG_SYMBOL}
            -P ${VEXLO_EMBED_SCRIPT}
    DEPENDS ${ARG_FILE} ${VEXLO_EMBED_SCRIPT}
    COMMENT "Embedding ${ARG_FILE}"
    VERBATIM)
  target_sources(${ARG_TARGET} PRIVATE ${out_cpp})
endfunction()
