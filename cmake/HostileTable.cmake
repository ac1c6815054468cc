# Reads the public header and writes the table of the hostile-input sweep: for every function
# that returns an OzkResult, its name, its parameters (type and name as declared) and a caller
# that passes an argument pack through with the declared types.
# The rows go to several sources (out_dir/hostile_table_<k>.cpp) so they compile in parallel; the
# list of sources is returned in out_sources.
function(ozk_hostile_table header out_dir out_sources)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${header})
  file(READ ${header} text)
  # Drop comments and preprocessor lines, then take each declaration up to its closing parenthesis.
  string(REGEX REPLACE "/\\*([^*]|\\*+[^*/])*\\*+/" " " text "${text}")
  string(REGEX REPLACE "\n#[^\n]*" "\n" text "${text}")
  string(REGEX MATCHALL "OZKAPI[^;]*\\)" decls "${text}")
  set(kChunks 8)
  foreach(k RANGE 0 7)
    set(rows_${k} "")
  endforeach()
  set(count 0)
  foreach(d IN LISTS decls)
    string(REGEX REPLACE "[ \t\n]+" " " d "${d}")
    if(NOT d MATCHES "^OZKAPI (.*[ *])(ozk[A-Za-z0-9_]+) ?\\((.*)\\)$")
      message(FATAL_ERROR "hostile table: cannot read declaration: ${d}")
    endif()
    set(ret "${CMAKE_MATCH_1}")
    set(name "${CMAKE_MATCH_2}")
    set(params "${CMAKE_MATCH_3}")
    string(STRIP "${ret}" ret)
    if(NOT ret STREQUAL "OzkResult")
      continue()
    endif()
    string(REPLACE "," ";" plist "${params}")
    set(descs "")
    set(args "")
    set(i 0)
    foreach(p IN LISTS plist)
      string(STRIP "${p}" p)
      if(p STREQUAL "void" OR p STREQUAL "")
        continue()
      endif()
      if(NOT p MATCHES "^(.*[ *])([A-Za-z_][A-Za-z0-9_]*)$")
        message(FATAL_ERROR "hostile table: cannot read parameter '${p}' of ${name}")
      endif()
      set(ptype "${CMAKE_MATCH_1}")
      set(pname "${CMAKE_MATCH_2}")
      string(STRIP "${ptype}" ptype)
      string(APPEND descs "{\"${ptype}\", \"${pname}\"}, ")
      if(NOT args STREQUAL "")
        string(APPEND args ", ")
      endif()
      string(APPEND args "a.get<${ptype}>(${i})")
      math(EXPR i "${i} + 1")
    endforeach()
    math(EXPR k "${count} % ${kChunks}")
    string(APPEND rows_${k} "    t.push_back({\"${name}\", {${descs}}, +[](const Args& a) -> OzkResult { return ${name}(${args}); }});\n")
    math(EXPR count "${count} + 1")
  endforeach()
  set(sources "")
  set(decls "")
  set(calls "")
  foreach(k RANGE 0 7)
    file(CONFIGURE OUTPUT ${out_dir}/hostile_table_${k}.cpp CONTENT "// Generated from ozkcv.h: part ${k} of the sweep's table.
#include \"hostile/hostile_table.h\"

namespace ozkhostile {

void addExports${k}(std::vector<Export>& t) {
${rows_${k}}}

}  // namespace ozkhostile
")
    list(APPEND sources ${out_dir}/hostile_table_${k}.cpp)
    string(APPEND decls "void addExports${k}(std::vector<Export>& t);\n")
    string(APPEND calls "        addExports${k}(t);\n")
  endforeach()
  file(CONFIGURE OUTPUT ${out_dir}/hostile_table.cpp CONTENT "// Generated from ozkcv.h: every function that returns an OzkResult.
#include \"hostile/hostile_table.h\"

namespace ozkhostile {

${decls}
const std::vector<Export>& exports() {
    static const std::vector<Export> table = [] {
        std::vector<Export> t;
${calls}        return t;
    }();
    return table;
}

}  // namespace ozkhostile
")
  list(APPEND sources ${out_dir}/hostile_table.cpp)
  set(${out_sources} ${sources} PARENT_SCOPE)
  message(STATUS "hostile sweep: ${count} functions")
endfunction()
