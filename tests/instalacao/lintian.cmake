# cmake -DBUILD=... -DRAIZ=... -P lintian.cmake
# Builds the Debian package from the build into RAIZ and holds it to lintian: no error and no
# warning. The checks lintian does not make (what the dependencies came from, a page for every
# program) are made here.
find_program(LINTIAN lintian)
if(NOT LINTIAN)
    message("SEM LINTIAN: o pacote não foi conferido")
    return()
endif()
file(REMOVE_RECURSE ${RAIZ})
execute_process(COMMAND cpack -G DEB --config ${BUILD}/CPackConfig.cmake -B ${RAIZ}
                WORKING_DIRECTORY ${BUILD}
                RESULT_VARIABLE resultado OUTPUT_VARIABLE saida ERROR_VARIABLE saida)
file(GLOB pacote ${RAIZ}/mirtelo_*.deb)
if(NOT resultado EQUAL 0 OR NOT pacote)
    message(FATAL_ERROR "cpack falhou:\n${saida}")
endif()

set(falhas "")
execute_process(COMMAND dpkg-deb -f ${pacote} Depends OUTPUT_VARIABLE depende)
# Found in the programs, not in any list: the C library and the C++ runtime with versions.
foreach(d "libc6 (>= " "libstdc++6 (>= " "libqt6core6 (>= " "libfbclient2 (>= ")
    string(FIND "${depende}" "${d}" achou)
    if(achou EQUAL -1)
        string(APPEND falhas "Depends sem ${d}...: ${depende}\n")
    endif()
endforeach()
execute_process(COMMAND dpkg-deb -c ${pacote} OUTPUT_VARIABLE conteudo)
string(REGEX MATCHALL "\\./usr/bin/[^ \n]+" programas "${conteudo}")
if(NOT programas)
    string(APPEND falhas "nenhum programa em /usr/bin\n")
endif()
foreach(p IN LISTS programas)
    get_filename_component(nome ${p} NAME)
    string(FIND "${conteudo}" "./usr/share/man/man1/${nome}.1.gz" achou)
    if(achou EQUAL -1)
        string(APPEND falhas "${nome} sem página de manual\n")
    endif()
endforeach()

execute_process(COMMAND ${LINTIAN} --fail-on error,warning ${pacote}
                RESULT_VARIABLE resultado OUTPUT_VARIABLE saida ERROR_VARIABLE erros)
if(NOT resultado EQUAL 0)
    string(APPEND falhas "lintian (${resultado}):\n${saida}${erros}")
endif()
if(falhas)
    message(FATAL_ERROR "${falhas}")
endif()
file(REMOVE_RECURSE ${RAIZ})
