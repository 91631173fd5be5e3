"""The plugin object: adds the provider to the Processing registry when QGIS
starts the plugin, and takes it away when the plugin is unloaded."""

from qgis.core import QgsApplication

from floodfreq_qgis.provider import FloodfreqProvider


class FloodfreqPlugin:
    """Registers the floodfreq provider, in the desktop and in qgis_process."""

    def __init__(self, iface):
        self.iface = iface
        self.provider = None

    def initProcessing(self):
        """Called by qgis_process (and by initGui): the provider joins the registry."""
        if self.provider is None:
            self.provider = FloodfreqProvider()
            QgsApplication.processingRegistry().addProvider(self.provider)

    def initGui(self):
        """Called by the desktop: the algorithm shows in the Processing toolbox."""
        self.initProcessing()

    def unload(self):
        """Called when the plugin is disabled or reloaded."""
        if self.provider is not None:
            QgsApplication.processingRegistry().removeProvider(self.provider)
            self.provider = None
