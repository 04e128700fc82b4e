# Installs the build into a fresh folder and checks that the installed programs load the PDF
# library from beside themselves, and that the installed tavlen-cli writes a PDF with it.
# cmake -DBUILD=<build folder> -DPREFIX=<fresh folder> -DINPUT=<an RTF file> -P InstalledProgram.cmake
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${PREFIX}" RESULT_VARIABLE failed OUTPUT_QUIET)
if(failed)
  message(FATAL_ERROR "cmake --install failed")
endif()
foreach(program tavlen tavlen-cli)
  execute_process(COMMAND ldd "${PREFIX}/${program}" OUTPUT_VARIABLE libraries)
  string(FIND "${libraries}" "librolepdf.so => ${PREFIX}/librolepdf.so" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${program} does not load the librolepdf.so beside it:\n${libraries}")
  endif()
endforeach()
execute_process(COMMAND "${PREFIX}/tavlen-cli" pdf "${INPUT}" "${PREFIX}/out.pdf" RESULT_VARIABLE failed)
if(failed OR NOT EXISTS "${PREFIX}/out.pdf")
  message(FATAL_ERROR "the installed tavlen-cli wrote no PDF")
endif()
