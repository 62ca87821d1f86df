# `cmake --install build --prefix P` lays the suite out as the programs look
# for it (common/folders): programs in P/bin, libraries in P/lib/cellscribe,
# shipped data in P/share/cellscribe, and the desktop's files (entries, icons,
# file types, manual pages, completion) where the desktop looks for them.
set(CELLSCRIBE_LIB_DEST lib/cellscribe)
set(CELLSCRIBE_DATA_DEST share/cellscribe)

if(CELLSCRIBE_GUI)
    install(TARGETS Cellscribe RUNTIME DESTINATION bin)
    install(TARGETS SlimcodeWindow LIBRARY DESTINATION ${CELLSCRIBE_LIB_DEST})
    install(TARGETS Cellplug.Banner LIBRARY DESTINATION ${CELLSCRIBE_LIB_DEST}/plugin)
endif()
install(TARGETS Slimcode cellscribe-cli RUNTIME DESTINATION bin)
if(TARGET CellscribeRender)
    # render and the picture exports of cellscribe-cli, loaded when they run.
    install(TARGETS CellscribeRender LIBRARY DESTINATION ${CELLSCRIBE_LIB_DEST})
endif()

install(FILES ${PROJECT_SOURCE_DIR}/editor/resources/language/ceeng.ini
        DESTINATION ${CELLSCRIBE_DATA_DEST}/language)
install(FILES ${PROJECT_SOURCE_DIR}/examples/CharSet.ini DESTINATION ${CELLSCRIBE_DATA_DEST})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/Script/ DESTINATION ${CELLSCRIBE_DATA_DEST}/Script
        FILES_MATCHING PATTERN "*.js" PATTERN "*.vbs")
# The banner fonts are data: the plug-in finds them here when none lie beside it.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/banner/fonts/
        DESTINATION ${CELLSCRIBE_DATA_DEST}/plugin/fonts FILES_MATCHING PATTERN "*.fnt")

install(FILES ${PROJECT_SOURCE_DIR}/desktop/cellscribe.desktop
              ${PROJECT_SOURCE_DIR}/desktop/slimcode.desktop DESTINATION share/applications)
install(FILES ${PROJECT_SOURCE_DIR}/desktop/cellscribe-mime.xml DESTINATION share/mime/packages
        RENAME cellscribe.xml)
if(TARGET make-icons)
    install(DIRECTORY ${CELLSCRIBE_ICONS_DIR}/hicolor DESTINATION share/icons)
endif()
if(TARGET make-user-docs)
    install(FILES ${CELLSCRIBE_DOCS_DIR}/Cellscribe.1 ${CELLSCRIBE_DOCS_DIR}/Slimcode.1
                  ${CELLSCRIBE_DOCS_DIR}/cellscribe-cli.1 DESTINATION share/man/man1)
    install(FILES ${CELLSCRIBE_DOCS_DIR}/cellscribe-cli.bash
            DESTINATION share/bash-completion/completions RENAME cellscribe-cli)
endif()
