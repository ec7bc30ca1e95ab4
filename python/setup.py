"""Builds somatrix._core with the project's own CMake build, so that the extension is compiled from the
same sources and with the same floating-point flags as the add-in and somatrix."""
import subprocess
import sys
from pathlib import Path

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

REPOSITORY = Path(__file__).resolve().parent.parent


class CMakeBuild(build_ext):
    def build_extension(self, ext):
        output = Path(self.get_ext_fullpath(ext.name)).resolve().parent
        build = Path(self.build_temp).resolve() / "cmake"
        subprocess.run(["cmake", "-S", str(REPOSITORY), "-B", str(build), "-G", "Ninja",
                        "-DCMAKE_BUILD_TYPE=Release", "-DSOMATRIX_COMMAND_LINE_ONLY=ON", "-DSOMATRIX_PYTHON=ON",
                        f"-DPython3_EXECUTABLE={sys.executable}", f"-DSOMATRIX_PYTHON_OUTPUT={output}"],
                       check=True)
        subprocess.run(["cmake", "--build", str(build), "--target", "somatrix_python_core"], check=True)


setup(ext_modules=[Extension("somatrix._core", sources=[])], cmdclass={"build_ext": CMakeBuild})
