# Writes the man page OUTPUT of antpath-batch from the page INPUT: @PROJECT_VERSION@ becomes
# VERSION, @USAGE@, @SUMMARY_USAGE@, @CONVERT_USAGE@ and @SCEN_USAGE@ the texts of
# `PROGRAM --help`, `PROGRAM summary --help`, `PROGRAM convert --help` and `PROGRAM scen --help`,
# which the page shows as they are.
#   cmake -DPROGRAM=... -DINPUT=... -DOUTPUT=... -DVERSION=... -P man_page.cmake

# groff reads a backslash as an escape and a dot or apostrophe that begins a line as a request.
function(verbatim text result)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" text "${text}")
  string(REGEX REPLACE "\n$" "" text "${text}")
  set(${result} "${text}" PARENT_SCOPE)
endfunction()

execute_process(COMMAND ${PROGRAM} --help OUTPUT_VARIABLE usage COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${PROGRAM} summary --help OUTPUT_VARIABLE summaryUsage
                COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${PROGRAM} convert --help OUTPUT_VARIABLE convertUsage
                COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${PROGRAM} scen --help OUTPUT_VARIABLE scenUsage
                COMMAND_ERROR_IS_FATAL ANY)
verbatim("${usage}" usage)
verbatim("${summaryUsage}" summaryUsage)
verbatim("${convertUsage}" convertUsage)
verbatim("${scenUsage}" scenUsage)
file(READ ${INPUT} page)
string(REPLACE "@PROJECT_VERSION@" "${VERSION}" page "${page}")
string(REPLACE "@USAGE@" "${usage}" page "${page}")
string(REPLACE "@SUMMARY_USAGE@" "${summaryUsage}" page "${page}")
string(REPLACE "@CONVERT_USAGE@" "${convertUsage}" page "${page}")
string(REPLACE "@SCEN_USAGE@" "${scenUsage}" page "${page}")
file(WRITE ${OUTPUT} "${page}")
