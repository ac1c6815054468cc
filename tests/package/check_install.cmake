# Installs the build tree into a scratch prefix, then builds and runs the README's example against
# the installed copy twice: through find_package(ozkcv CONFIG) and through pkg-config.
# Arguments: -DBUILD_DIR= -DSOURCE_DIR= -DWORK_DIR= -DC_COMPILER= -DPKG_CONFIG=
function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "failed (${rc}): ${ARGN}\n${out}\n${err}")
  endif()
  set(last_output "${out}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${WORK_DIR})
set(prefix ${WORK_DIR}/prefix)
run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})

# CMake package
run(${CMAKE_COMMAND} -S ${SOURCE_DIR}/tests/package -B ${WORK_DIR}/consumer -G Ninja
    -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_C_COMPILER=${C_COMPILER})
run(${CMAKE_COMMAND} --build ${WORK_DIR}/consumer)
run(${WORK_DIR}/consumer/app)
if(NOT last_output MATCHES "^ozkCV AVX")
  message(FATAL_ERROR "unexpected output of the CMake consumer: ${last_output}")
endif()

# pkg-config, as the README builds the example
set(ENV{PKG_CONFIG_PATH} ${prefix}/lib/pkgconfig)
run(${PKG_CONFIG} --cflags --libs ozkcv)
string(STRIP "${last_output}" flags)
separate_arguments(flags UNIX_COMMAND "${flags}")
run(${C_COMPILER} ${SOURCE_DIR}/tests/package/app.c ${flags} -o ${WORK_DIR}/app_pc)
run(${CMAKE_COMMAND} -E env LD_LIBRARY_PATH=${prefix}/lib ${WORK_DIR}/app_pc)
if(NOT last_output MATCHES "^ozkCV AVX")
  message(FATAL_ERROR "unexpected output of the pkg-config consumer: ${last_output}")
endif()

# The installed library finds the core layer beside itself, with no search path set.
run(readelf -d ${prefix}/lib/libozkcv.so.1)
if(NOT last_output MATCHES "RUNPATH|RPATH" OR NOT last_output MATCHES "libozkcore.so.1")
  message(FATAL_ERROR "libozkcv.so.1 lacks its runtime path or versioned core dependency:\n${last_output}")
endif()
