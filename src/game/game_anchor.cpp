// Game library anchor: keeps the library valid while its folders fill up.
namespace vexlo::game {}
