# Seed corpora from the generated form templates:
#   SEEDS/package/<form>.docx          the templates themselves
#   SEEDS/document/<form>-document.xml their main parts
#   SEEDS/bindings/<form>-bindings.xml their bindings parts
# cmake -DFORMS=<build>/forms -DSEEDS=<dir> -P make_seeds.cmake
foreach(kind package document bindings)
  file(MAKE_DIRECTORY ${SEEDS}/${kind})
endforeach()
foreach(form Kelvane Tavrin)
  set(docx ${FORMS}/${form}.docx)
  if(NOT EXISTS ${docx})
    message(FATAL_ERROR "no form template ${docx}")
  endif()
  file(COPY_FILE ${docx} ${SEEDS}/package/${form}.docx ONLY_IF_DIFFERENT)
  set(parts ${SEEDS}/unpacked/${form})
  file(REMOVE_RECURSE ${parts})
  file(ARCHIVE_EXTRACT INPUT ${docx} DESTINATION ${parts})
  file(COPY_FILE ${parts}/word/document.xml ${SEEDS}/document/${form}-document.xml ONLY_IF_DIFFERENT)
  file(COPY_FILE ${parts}/formdesk/bindings.xml ${SEEDS}/bindings/${form}-bindings.xml ONLY_IF_DIFFERENT)
endforeach()
file(REMOVE_RECURSE ${SEEDS}/unpacked)
